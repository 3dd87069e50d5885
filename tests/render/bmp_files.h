// Bitmap files of every depth the decoder takes, written by hand, and an
// archive of them mounted as the game mounts its data.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/test_game.h"
#include "frame/vfs.h"
#include "frame/vfs_archive.h"
#include "mkdata_textures.h"
#include "platform/plat_file.h"

// How a picture is stored.
struct BmpLayout {
    int bits = 8;             // 1, 4, 8 (a palette, black its entry 0), 16, 24 or 32
    bool masks = false;       // 16: 5-6-5 masks (else plain 5-5-5); 32: red in the low byte (else plain b, g, r, x)
    bool longHeader = false;  // a 108-byte header that holds the masks
    bool topDown = false;
};

// The channel masks a layout stores with, red first.
inline void LayoutMasks(const BmpLayout& layout, uint32_t masks[3]) {
    const uint32_t plain16[3] = {0x7C00, 0x03E0, 0x001F}, masked16[3] = {0xF800, 0x07E0, 0x001F};
    const uint32_t plain32[3] = {0xFF0000, 0x00FF00, 0x0000FF}, masked32[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    const uint32_t* m = layout.bits == 16 ? (layout.masks ? masked16 : plain16) : (layout.masks ? masked32 : plain32);
    for (int c = 0; c < 3; c++)
        masks[c] = m[c];
}

// The colour a 16-bit layout keeps of 0x00RRGGBB: each channel cut to its
// mask's bits and widened back to 0..255 by rounding.  Deeper layouts keep
// every colour.
inline uint32_t StoredColour(uint32_t rgb, const BmpLayout& layout) {
    if (layout.bits != 16)
        return rgb;
    uint32_t masks[3];
    LayoutMasks(layout, masks);
    uint32_t out = 0;
    for (int c = 0; c < 3; c++) {
        int shift = 0;
        while (!(masks[c] >> shift & 1u))
            shift++;
        const uint32_t largest = masks[c] >> shift;
        const uint32_t bitsKept = largest == 63 ? 6 : 5;
        const uint32_t v = (rgb >> (16 - 8 * c) & 255) >> (8 - bitsKept);
        out |= (v * 255 + largest / 2) / largest << (16 - 8 * c);
    }
    return out;
}

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++)
        out.push_back((uint8_t)(value >> (8 * i)));
}

// The file of the picture in the layout; empty when a palettised layout
// cannot hold its colours.
inline std::vector<uint8_t> EncodeBmp(const MkPicture& picture, const BmpLayout& layout) {
    const int w = picture.width, h = picture.height, bits = layout.bits;
    std::vector<uint32_t> palette;
    std::vector<int> index;
    if (bits <= 8) {
        palette.push_back(0);
        for (uint32_t c : picture.rgb) {
            size_t i = 0;
            while (i < palette.size() && palette[i] != c)
                i++;
            if (i == palette.size())
                palette.push_back(c);
            index.push_back((int)i);
        }
        if (palette.size() > (1u << bits))
            return {};
    }
    uint32_t masks[3];
    LayoutMasks(layout, masks);
    const bool fieldMasks = layout.masks && (bits == 16 || bits == 32);
    const uint32_t infoSize = layout.longHeader ? 108 : 40;
    const uint32_t extra = fieldMasks && !layout.longHeader ? 12 : 0;
    const uint32_t bitsOffset = 14 + infoSize + extra + 4 * (uint32_t)palette.size();
    const int stride = (w * bits + 31) / 32 * 4;

    std::vector<uint8_t> out = {'B', 'M'};
    PutLe(out, bitsOffset + (uint32_t)(stride * h), 4);
    PutLe(out, 0, 4);
    PutLe(out, bitsOffset, 4);
    PutLe(out, infoSize, 4);
    PutLe(out, (uint32_t)w, 4);
    PutLe(out, (uint32_t)(layout.topDown ? -h : h), 4);
    PutLe(out, 1, 2);
    PutLe(out, (uint32_t)bits, 2);
    PutLe(out, fieldMasks ? 3 : 0, 4);
    PutLe(out, (uint32_t)(stride * h), 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    // A full palette is counted as 0, "all of them".
    PutLe(out, bits <= 8 && palette.size() == (1u << bits) ? 0 : (uint32_t)palette.size(), 4);
    PutLe(out, 0, 4);
    if (fieldMasks || layout.longHeader) {
        for (int c = 0; c < 3; c++)
            PutLe(out, fieldMasks ? masks[c] : 0, 4);
    }
    while (out.size() < 14 + infoSize)
        out.push_back(0);
    for (uint32_t c : palette)
        PutLe(out, c, 4);   // b, g, r, 0

    for (int row = 0; row < h; row++) {
        const int y = layout.topDown ? row : h - 1 - row;
        std::vector<uint8_t> line((size_t)stride, 0);
        for (int x = 0; x < w; x++) {
            const uint32_t rgb = picture.rgb[(size_t)(y * w + x)];
            const uint32_t r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
            switch (bits) {
            case 1: line[(size_t)(x >> 3)] |= (uint8_t)(index[(size_t)(y * w + x)] << (7 - (x & 7))); break;
            case 4: line[(size_t)(x >> 1)] |= (uint8_t)(index[(size_t)(y * w + x)] << (x & 1 ? 0 : 4)); break;
            case 8: line[(size_t)x] = (uint8_t)index[(size_t)(y * w + x)]; break;
            case 16: {
                const uint32_t v = layout.masks ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                                : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                line[(size_t)(2 * x)] = (uint8_t)v;
                line[(size_t)(2 * x + 1)] = (uint8_t)(v >> 8);
                break;
            }
            case 24:
                line[(size_t)(3 * x)] = (uint8_t)b;
                line[(size_t)(3 * x + 1)] = (uint8_t)g;
                line[(size_t)(3 * x + 2)] = (uint8_t)r;
                break;
            case 32: {
                const uint8_t* order = layout.masks ? (const uint8_t*)"\2\1\0" : (const uint8_t*)"\0\1\2";
                const uint8_t channel[3] = {(uint8_t)b, (uint8_t)g, (uint8_t)r};
                for (int k = 0; k < 3; k++)
                    line[(size_t)(4 * x + k)] = channel[order[k]];
                break;
            }
            default: break;
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// Packs the files (paths with '/' below the archive's folder) into the
// archive `name` of a fresh folder, makes that folder current and mounts it.
inline void MountArchive(const std::string& name, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    const std::string dir = MakeTestFolder("pictures");
    std::filesystem::create_directories(dir + "/data");
    for (const auto& [path, bytes] : files) {
        const std::filesystem::path host = dir + "/src/" + path;
        std::filesystem::create_directories(host.parent_path());
        std::ofstream out(host, std::ios::binary);
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }
    char error[512] = "";
    ASSERT_GE(VfsPackFolder((dir + "/src").c_str(), (dir + "/data/" + name + ".dat").c_str(), error, sizeof error), 0)
        << error;
    ASSERT_TRUE(PlatSetCurrentDir(dir.c_str()));
    ASSERT_EQ(VfsScanArchives(), 1);
}
