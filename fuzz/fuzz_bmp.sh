# The bitmap decoder and the texture manager on a recording device, seeded
# with a small picture of every depth: palettised 1, 4 and 8 bits, plain 16,
# 24 and 32 bits, and 16 and 32 bits with colour masks (after a plain header
# and inside a long one).
fuzz_build fuzz_bmp Sources/render/bmp_decode.cpp Sources/render/d3d_textures.cpp \
  Sources/platform/plat_surface.cpp Sources/platform/plat_device.cpp
max_len=4096
bmp() {   # width height bits colours compression header-bytes [red green blue]
  local w=$1 h=$2 bits=$3 colours=$4 compression=$5 header=$6
  local stride=$(( (w * bits + 31) / 32 * 4 )) palette=$(( bits <= 8 ? colours * 4 : 0 ))
  local masks=$(( compression == 3 && header == 40 ? 12 : 0 ))
  local offset=$(( 14 + header + masks + palette ))
  printf 'BM'; le32 $((offset + stride * h)); le32 0; le32 "$offset"
  le32 "$header"; le32 "$w"; le32 "$h"; le16 1; le16 "$bits"
  le32 "$compression"; le32 $((stride * h)); le32 0; le32 0; le32 "$colours"; le32 0
  if [ "$compression" = 3 ]; then le32 "$7"; le32 "$8"; le32 "$9"; fi
  if [ "$header" -gt 40 ]; then head -c $((header - 40 - (compression == 3 ? 12 : 0))) /dev/zero; fi
  head -c "$palette" /dev/urandom
  head -c $((stride * h)) /dev/urandom
}
bmp 5 3 8 4 0 40 > "$corpus/small8"
bmp 3 2 24 0 0 40 > "$corpus/small24"
bmp 13 3 1 2 0 40 > "$corpus/small1"
bmp 7 4 4 16 0 40 > "$corpus/small4"
bmp 5 3 16 0 0 40 > "$corpus/small16"
bmp 5 3 16 0 3 40 0xF800 0x07E0 0x001F > "$corpus/masked16"
bmp 4 2 32 0 0 40 > "$corpus/small32"
bmp 4 2 32 0 3 108 0xFF 0xFF00 0xFF0000 > "$corpus/masked32"
