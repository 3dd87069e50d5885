// The texts of the message files, slot by slot.  Every slot a player reads
// has its text; the slots that the game writes at run time hold blanks, as
// many as the longest text written there; the rest hold "-" (a message file
// has no empty lines).  Texts are Windows-1252.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frontend/championship.h"
#include "frontend/frontend_state.h"
#include "frontend/menu_panels.h"
#include "frontend/popups.h"
#include "frontend/progress.h"
#include "frontend/screen_setup.h"
#include "frontend/text_entry.h"
#include "frontend/text_slots.h"
#include "menulayout/layout_builder.h"
#include "mkdata_frontend.h"

namespace {

struct SlotText {
    int slot;
    const char* text;
};

const SlotText kEnglish[] = {
    // Page backgrounds named by the page roots.
    {0, "MENUS\\Fondo0.bmp"}, {1, "MENUS\\Fondo1.bmp"}, {2, "MENUS\\Fondo1.bmp"}, {3, "MENUS\\Fondo2.bmp"},
    {4, "MENUS\\Fondo2.bmp"}, {5, "MENUS\\Fondo1.bmp"}, {6, "MENUS\\Fondo2.bmp"},
    // Start-up, loading and the race.
    {17, "Quorvix needs the graphics support of DirectX 7 or newer."},
    {18, "There is not enough free disk space to run Quorvix."},
    {19, "Free space:"},
    {20, "Please free at least 25 MB and start the game again."},
    {21, "The display configuration could not be read. Run the video set-up program again."},
    {28, "Name of the replay:"}, {30, "Quorvix 1.0"},
    // Screen labels.
    {55, "TRACK"}, {56, "BEST TIME"},
    {68, "640 x 480"}, {69, "800 x 600"}, {70, "1024 x 768"}, {71, "Track:"}, {72, "Laps:"},
    {112, "Human players:"}, {113, "1"}, {114, "2"}, {115, "3"},
    {116, "4"}, {117, "5"}, {119, "Difficulty:"}, {120, "Track:"},
    // Career, car choice and shop.
    // The class tabs of the car choice and the shop's lit tab, by class:
    // 151 speed, 148 arena, 149 cross, 154 jump, 150 buggy.
    {137, "Reward"}, {146, ">>"}, {147, "<<"}, {148, "ARENA"}, {149, "CROSS"}, {150, "BUGGY"},
    {151, "SPEED"}, {154, "JUMP"},
    {160, "WON"}, {161, "---"},
    // The track groups of cup rows 0 to 4, which the single race screen
    // prints on its group buttons and the career on its bonus races (the
    // layout puts 165 before 164); the arena group is ARENA there, to fit
    // the single race's button.
    {162, "ARENA"}, {163, "CROSS"}, {164, "BUGGY"}, {165, "SPEED"}, {166, "JUMP"},
    {255, "Track group:"}, {259, "CHANGE TRACK"},

    {303, "Session:"}, {304, "Host:"}, {305, "Races:"},
    {933, "Hall of fame"},
    {1012, "Sale price: "}, {1036, "Computer"},
    // Race messages and the presentation before a race.
    {1724, "SPEED I"}, {1725, "SPEED II"}, {1726, "SPEED III"}, {1727, "Harbour Loop"},
    {1728, "Quarry Run"}, {1729, "Harbour Loop, reversed"}, {1730, "Old Town"}, {1731, "Glass Lake"},
    {1732, "Ridge Road"}, {1733, "Coastal Sprint"}, {1734, "Glass Lake at night"}, {1735, "JUMP"},
    {1736, "Ramp Hill"}, {1737, "The Gap"}, {1738, "Double Drop"}, {1739, "Canyon Leap"}, {1740, "Sky Bridge"},
    {1741, "Long Jump"}, {1742, "ARENA"}, {1743, "Cone Alley"}, {1744, "Slalom"}, {1745, "Targets"},
    {1746, "Crusher"}, {1747, "Pole Dance"}, {1748, "Big Arena"}, {1749, "Dust Bowl"}, {1750, "Final Arena"},
    {1751, "CROSS"}, {1752, "Mud Flats"}, {1753, "Pine Forest"}, {1754, "Mud Flats, reversed"},
    {1755, "Gravel Pit"}, {1756, "Red Hills"}, {1757, "River Ford"}, {1758, "Cross Country"},
    {1759, "BUGGY"}, {1760, "Dune Track"}, {1761, "Dune Track, reversed"}, {1762, "Sand Bay"},
    {1763, "Palm Beach"}, {1764, "Salt Pan"}, {1765, "Rock Garden"}, {1766, "Oasis"}, {1767, "Ghost Town"},
    {1775, "BUGGY SPECIAL"}, {1777, "Coastal Sprint, reversed"},
    {1787, "Bonus race 1 won!"}, {1788, "Bonus race 2 won!"}, {1789, "Bonus race 3 won!"},
    {1790, "Bonus race 4 won!"}, {1795, "Final cup: first race won!"}, {1796, "Final cup: two races won!"},
    {1797, "Final cup: three races won!"}, {1798, "Final cup: four races won!"},
    // The shop's verdicts.
    {406, "OWNED"}, {407, "FOR SALE"}, {408, "LOCKED"}, {412, "Win more cup races to unlock this car"},
};

// Room in bytes of the slots that the game writes at run time.
struct SlotRoom {
    int first, last, room;
};

const SlotRoom kRooms[] = {
    {29, 29, 24},     {118, 118, 4},    {155, 159, 8},    {232, 232, 24},   {253, 253, 26},
    {297, 297, 24},   {298, 299, 3},    {307, 307, 172},  {309, 311, 172},  {313, 313, 3},
    {395, 395, 8},    {409, 409, 24},   {459, 468, 172},  {469, 476, 24},
    {615, 645, 26},   {650, 650, 2},    {651, 651, 10},   {653, 687, 8},    {688, 722, 16},
    {754, 761, 26},   {762, 772, 20},   {776, 776, 3},    {777, 777, 48},   {780, 783, 24},
    {1010, 1010, 24}, {1033, 1033, 60},
    {SLOT_CHAMPIONSHIP_WON_NOTE, SLOT_CHAMPIONSHIP_WON_NOTE, 150},
    {SLOT_RACE_LIST, SLOT_RACE_LIST + 7, RACE_LIST_ROOM},
};

// A word or name in the four languages, in the message files' order
// (spanish, english, french, german).
struct LanguageWords {
    const char* spanish;
    const char* english;
    const char* french;
    const char* german;
};

// The names of the keys from the key table's row 47 on, and of the
// joystick's inputs; each fits a binding line.
const LanguageWords kKeyNames[61] = {
    {"-", "-", "-", "-"}, {"=", "=", "=", "="},
    {"Retroceso", "Backspace", "Retour arr.", "R\xFC" "cktaste"}, {"Tab", "Tab", "Tab", "Tab"},
    {"[", "[", "[", "["}, {"]", "]", "]", "]"}, {"Intro", "Return", "Entr\xE9" "e", "Eingabe"},
    {"Ctrl izq.", "Left Ctrl", "Ctrl gauche", "Strg links"}, {";", ";", ";", ";"}, {"'", "'", "'", "'"},
    {"`", "`", "`", "`"}, {"May\xFAs izq.", "Left Shift", "Maj gauche", "Umschalt li."}, {"\\", "\\", "\\", "\\"},
    {",", ",", ",", ","}, {".", ".", ".", "."}, {"/", "/", "/", "/"},
    {"May\xFAs der.", "Right Shift", "Maj droite", "Umschalt re."}, {"Num *", "Num *", "Pav\xE9 *", "Num *"},
    {"Alt izq.", "Left Alt", "Alt gauche", "Alt links"}, {"Espacio", "Space", "Espace", "Leertaste"},
    {"Bloq May\xFAs", "Caps Lock", "Verr. Maj", "Feststell"}, {"Bloq Num", "Num Lock", "Verr. Num", "Num"},
    {"Bloq Despl", "Scroll Lock", "Arr\xEAt d\xE9" "fil", "Rollen"},
    {"Num 7", "Num 7", "Pav\xE9 7", "Num 7"}, {"Num 8", "Num 8", "Pav\xE9 8", "Num 8"},
    {"Num 9", "Num 9", "Pav\xE9 9", "Num 9"}, {"Num -", "Num -", "Pav\xE9 -", "Num -"},
    {"Num 4", "Num 4", "Pav\xE9 4", "Num 4"}, {"Num 5", "Num 5", "Pav\xE9 5", "Num 5"},
    {"Num 6", "Num 6", "Pav\xE9 6", "Num 6"}, {"Num +", "Num +", "Pav\xE9 +", "Num +"},
    {"Num 1", "Num 1", "Pav\xE9 1", "Num 1"}, {"Num 2", "Num 2", "Pav\xE9 2", "Num 2"},
    {"Num 3", "Num 3", "Pav\xE9 3", "Num 3"}, {"Num 0", "Num 0", "Pav\xE9 0", "Num 0"},
    {"Num .", "Num .", "Pav\xE9 .", "Num ,"}, {"Kana", "Kana", "Kana", "Kana"},
    {"Convertir", "Convert", "Convertir", "Umwandeln"}, {"No convertir", "No Convert", "Sans convert.", "Nicht umw."},
    {"Yen", "Yen", "Yen", "Yen"}, {"Num =", "Num =", "Pav\xE9 =", "Num ="}, {"^", "^", "^", "^"},
    {"@", "@", "@", "@"}, {":", ":", ":", ":"}, {"_", "_", "_", "_"}, {"Kanji", "Kanji", "Kanji", "Kanji"},
    {"Stop", "Stop", "Stop", "Stop"}, {"Ax", "Ax", "Ax", "Ax"},
    {"Sin nombre", "Unlabeled", "Sans nom", "Ohne Namen"}, {"Num Intro", "Num Enter", "Pav\xE9 Entr\xE9" "e", "Num Enter"},
    {"Ctrl der.", "Right Ctrl", "Ctrl droit", "Strg rechts"}, {"Num ,", "Num ,", "Pav\xE9 ,", "Num ."},
    {"Num /", "Num /", "Pav\xE9 /", "Num /"}, {"Impr Pant", "Print", "Impr. \xE9" "cran", "Druck"},
    {"Alt der.", "Right Alt", "Alt droit", "Alt Gr"}, {"Arriba", "Up", "Haut", "Oben"},
    {"Izquierda", "Left", "Gauche", "Links"}, {"Derecha", "Right", "Droite", "Rechts"},
    {"Abajo", "Down", "Bas", "Unten"}, {"Win izq.", "Left Win", "Win gauche", "Win links"},
    {"Win der.", "Right Win", "Win droite", "Win rechts"},
};

const LanguageWords kJoystickNames[16] = {
    {"Abajo", "Down", "Bas", "Unten"}, {"Arriba", "Up", "Haut", "Oben"},
    {"Derecha", "Right", "Droite", "Rechts"}, {"Izquierda", "Left", "Gauche", "Links"},
    {"Disparo", "Fire", "Tir", "Feuer"}, {"Control", "Control", "Contr\xF4le", "Steuerung"},
    {"Bot\xF3n 1", "Button 1", "Bouton 1", "Taste 1"}, {"Bot\xF3n 2", "Button 2", "Bouton 2", "Taste 2"},
    {"Bot\xF3n 3", "Button 3", "Bouton 3", "Taste 3"}, {"Bot\xF3n 4", "Button 4", "Bouton 4", "Taste 4"},
    {"Bot\xF3n 5", "Button 5", "Bouton 5", "Taste 5"}, {"Bot\xF3n 6", "Button 6", "Bouton 6", "Taste 6"},
    {"Bot\xF3n 7", "Button 7", "Bouton 7", "Taste 7"}, {"Bot\xF3n 8", "Button 8", "Bouton 8", "Taste 8"},
    {"Bot\xF3n 9", "Button 9", "Bouton 9", "Taste 9"}, {"Bot\xF3n 10", "Button 10", "Bouton 10", "Taste 10"},
};

const char* InLanguage(const LanguageWords& name, int language) {
    return language == 0 ? name.spanish : language == 2 ? name.french : language == 3 ? name.german : name.english;
}

const char* const kFirstNames[] = {"Alva", "Bruno", "Cleo", "Dario", "Edda", "Fabian", "Greta", "Hugo",
                                   "Ines", "Jonas", "Kira", "Lenno", "Mira", "Nils", "Olga", "Pavel",
                                   "Rhea", "Sven", "Tilda", "Udo", "Vera", "Wim", "Yara", "Zeno"};
const char* const kLastNames[] = {"Ambrel", "Brask", "Corvel", "Dunmoor", "Elstrand", "Fenwarr", "Grolt",
                                  "Hasken", "Ivrel", "Jasker", "Kolm", "Lurvat", "Mendrel", "Norvik",
                                  "Osterl", "Pardo", "Quell", "Rastin", "Sorvik", "Tannis"};

std::string PersonName(int n) {
    const int firsts = (int)(sizeof kFirstNames / sizeof kFirstNames[0]);
    const int lasts = (int)(sizeof kLastNames / sizeof kLastNames[0]);
    return std::string(kFirstNames[n % firsts]) + " " + kLastNames[(n * 7 + n / firsts) % lasts];
}

// The car models; 18 and 19 have names (the name tags over the cars read
// them) but no panel lines.
const char* const kModels[20] = {"Vantor", "Krell", "Obrix", "Sundo", "Palvex", "Trion", "Glade", "Merrow",
                                 "Dastra", "Fenlo", "Hurka", "Jovel", "Kavari", "Lumo", "Nivra", "Orsk",
                                 "Pyrle", "Quade", "Rovan", "Skarr"};
// The colours by paint, in the order the car textures paint them: red,
// blue, yellow (a gold) and green.
const LanguageWords kColours[4] = {
    {"Rojo", "Red", "Rouge", "Rot"},
    {"Azul", "Blue", "Bleu", "Blau"},
    {"Dorado", "Gold", "Dor\xE9", "Gold"},
    {"Verde", "Green", "Vert", "Gr\xFCn"},
};

// A car's name: its model and its colour, the colour after the model in
// every language; spanish and french write it in lower case there, as an
// adjective, english and german keep the capital of a trade name.
std::string CarName(int model, int colour, int language) {
    std::string word = InLanguage(kColours[colour], language);
    if (language == 0 || language == 2)
        word[0] = (char)tolower((unsigned char)word[0]);
    return std::string(kModels[model]) + " " + word;
}

// The class tabs' slots by garage category (the tab row of the car choice
// and the shop): speed, arena, cross, jump, buggy.
const int kClassTabSlots[5] = {151, 148, 149, 154, 150};

// A class named in a sentence: the word of its tab, which is what the
// player reads on the car choice and the shop, in lower case (german
// keeps the capital of a noun).
std::string ClassWord(const std::map<int, std::string>& texts, int category, int language) {
    std::string word = texts.at(kClassTabSlots[category]);
    while (!word.empty() && word.back() == ' ')
        word.pop_back();
    for (size_t i = 0; i < word.size(); i++) {
        const unsigned char c = (unsigned char)word[i];
        if (i == 0 && language == 3)
            continue;
        if (c < 128)
            word[i] = (char)tolower(c);
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            word[i] = (char)(c + 0x20);   // Latin-1's capitals sit 32 below their small letters
    }
    return word;
}

// The class line of a car's panel: "<class> car" in the language.
std::string CarClassLine(const std::string& word, int language) {
    switch (language) {
    case 0: return "coche " + word;
    case 2: return "voiture " + word;
    case 3: return word + "-Auto";
    default: return word + " car";
    }
}

// The class a model is sold and raced in: the first category whose single
// race or split screen garage of a new game lists it (the car choice's and
// the shop's tabs), so the car panels name the tab the car stands on.
int FirstListingCategory(int model) {
    for (int mode : {1, 2})
        for (int category = 0; category < 5; category++)
            for (int i = 0; i < 15 && GarageLists[category * 5 + mode][i][0] >= 0; i++)
                if (GarageLists[category * 5 + mode][i][0] == model)
                    return category;
    return model % 5;
}

// The new game's tables are read in place of the live ones, which are put
// back as they were: a test process may make a folder in the middle of its
// own career.
int ClassOfModel(int model) {
    int lists[25][15][2], last[5][5], current[5][7], pick[7];
    std::memcpy(lists, GarageLists, sizeof lists);
    std::memcpy(last, GarageLast, sizeof last);
    std::memcpy(current, GarageCurrent, sizeof current);
    std::memcpy(pick, CategoryPick, sizeof pick);
    RestoreProgressDefaults();
    const int category = FirstListingCategory(model);
    std::memcpy(GarageLists, lists, sizeof lists);
    std::memcpy(GarageLast, last, sizeof last);
    std::memcpy(GarageCurrent, current, sizeof current);
    std::memcpy(CategoryPick, pick, sizeof pick);
    return category;
}

// How a championship's races are counted and its classes joined, by
// language: "3 races: cross, speed and buggy", "1 race in the speed class".
struct DescriptionWords {
    const char* race;
    const char* races;
    const char* inTheClass;   // before the class word of a championship of one class
    const char* classAfter;   // and after it
    const char* colon;
    const char* andWord;
};

const DescriptionWords kDescriptionWords[4] = {
    {" carrera", " carreras", " de la clase ", "", ":", " y "},
    {" race", " races", " in the ", " class", ":", " and "},
    // french puts a blank before the colon, and lists the classes with
    // commas only: with "et" the list of three runs past the lobby's panel
    {" course", " courses", " en classe ", "", " :", ", "},
    {" Rennen", " Rennen", " der Klasse ", "", ":", " und "},
};

// What a championship races, as the lists of the host and championship
// screens describe the row named by slot 784 + 2 s: s 0 to 11 are the rows
// 0 to 11 of their first page, s 12 to 23 the rows 24 to 35 of the second.
// Its races and the classes they are raced in, in order, each class named
// once, by its tab's word.
std::string ChampionshipDescription(const std::map<int, std::string>& texts, int s, int language) {
    const DescriptionWords& w = kDescriptionWords[language];
    const int row = s < 12 ? s : s + 12;
    const int races = ChampionshipLastRace(row) + 1;
    std::vector<std::string> classes;
    for (int race = 0; race < races; race++) {
        const int category = ClassToCategory(ChampionshipRaceClass(row, race));
        if (category < 0 || category >= 5)
            continue;
        const std::string word = ClassWord(texts, category, language);
        if (std::find(classes.begin(), classes.end(), word) == classes.end())
            classes.push_back(word);
    }
    std::string text = std::to_string(races) + (races == 1 ? w.race : w.races);
    if (classes.size() == 1)
        return text + w.inTheClass + classes[0] + w.classAfter;
    text += w.colon;
    for (size_t i = 0; i < classes.size(); i++)
        text += (i == 0 ? " " : i + 1 == classes.size() ? w.andWord : ", ") + classes[i];
    return text;
}

// The names of both pages of those lists, twelve rows each, each a name of
// its own: the second page's first three (one race each) are not the
// championship screen's GRAND TOUR, TWIN CUP and IRON TROPHY, whose
// championships are others.  A name that names a class or a track group
// holds a race of it: no row races a JUMP car or track.
const LanguageWords kChampionships[24] = {
    {"Serie Novatos", "Rookie Series", "S\xE9rie Novices", "Anf\xE4ngerserie"},
    {"Trofeo Costero", "Coastal Trophy", "Troph\xE9" "e C\xF4tier", "K\xFCstentroph\xE4" "e"},
    {"Tr\xEDo de Ases", "Three of a Kind", "Brelan d'As", "Dreierpasch"},
    {"Copa de Tierra", "Dirt Cup", "Coupe de Terre", "Erdpokal"},
    {"Reto del Barro", "Mud Challenge", "D\xE9" "fi de la Boue", "Schlammduell"},
    {"Cl\xE1sica Dunas", "Dune Classic", "Grande Dune", "D\xFCnenklassiker"},
    {"Semana Salvaje", "Rough Week", "Semaine Sauvage", "Wilde Woche"},
    {"Serie Nocturna", "Night Series", "S\xE9rie Nocturne", "Nachtserie"},
    {"Trofeo Colinas", "Hill Trophy", "Troph\xE9" "e du Mont", "Bergtroph\xE4" "e"},
    {"Copa de Piedra", "Stone Cup", "Coupe de Pierre", "Steinpokal"},
    {"Serie del R\xEDo", "River Series", "S\xE9rie du Fleuve", "Flussserie"},
    {"Gran Desierto", "Desert Run", "Raid du D\xE9sert", "W\xFCstenfahrt"},
    {"Carrera Urbana", "City Sprint", "Course en Ville", "Stadtsprint"},
    {"Ruta del Ca\xF1\xF3n", "Canyon Run", "Raid des Gorges", "Canyonfahrt"},
    {"Rali de Dunas", "Dune Rally", "Rallye des Dunes", "D\xFCnenrallye"},
    {"Serie del Cielo", "Sky Series", "S\xE9rie du Ciel", "Himmelsserie"},
    {"Copa de Invierno", "Winter Cup", "Coupe d'Hiver", "Winterpokal"},
    {"Copa de Verano", "Summer Cup", "Coupe d'\xC9t\xE9", "Sommerpokal"},
    {"Maestros Quorvix", "Quorvix Masters", "Ma\xEEtres Quorvix", "Quorvix-Meister"},
    {"Sprint de Playa", "Beach Dash", "Sprint de Plage", "Strandsprint"},
    {"Doblete Oasis", "Oasis Double", "Doubl\xE9 Oasis", "Oasendoppel"},
    {"Par del Bosque", "Forest Pair", "Duo de la For\xEAt", "Waldduo"},
    {"Ciudad y Grava", "Town and Gravel", "Ville et Gravier", "Stadt und Kies"},
    {"Duna y Cantera", "Dune and Quarry", "Sable et Pierre", "Sand und Stein"},
};

// Each car's top speed on the flat, as its engine row drives it (a colour
// the shop does not sell shows its model's first).
const int kTopSpeeds[18][4] = {
    {180, 176, 182, 189}, {185, 178, 187, 191}, {131, 136, 142, 148}, {62, 74, 62, 62},
    {143, 145, 143, 143}, {128, 133, 140, 154}, {172, 168, 174, 180}, {143, 144, 143, 143},
    {120, 124, 132, 138}, {150, 150, 150, 150}, {58, 70, 58, 58},     {126, 128, 140, 145},
    {131, 134, 138, 150}, {131, 132, 131, 131}, {142, 146, 140, 148}, {65, 66, 65, 65},
    {165, 165, 165, 165}, {160, 160, 160, 160},
};

// The championships' names and descriptions and the cars' names and panel
// lines in the language, from the texts of its tabs.
void PutChampionshipAndCarTexts(std::map<int, std::string>& texts, int language) {
    for (int s = 0; s < 24; s++) {
        texts[784 + 2 * s] = InLanguage(kChampionships[s], language);
        texts[785 + 2 * s] = ChampionshipDescription(texts, s, language);
    }
    for (int m = 0; m < 20; m++)
        for (int c = 0; c < 4; c++)
            texts[1614 + 4 * m + c] = CarName(m, c, language);
    // Six lines of description per model and colour: class, top speed,
    // acceleration, grip, weight and colour; the car choice prints them
    // right-aligned after their labels.
    for (int m = 0; m < 18; m++) {
        const std::string classLine = CarClassLine(ClassWord(texts, ClassOfModel(m), language), language);
        for (int c = 0; c < 4; c++) {
            const int base = 1040 + 28 * m + 7 * c;
            char line[64];
            texts[base] = classLine;
            snprintf(line, sizeof line, "%d km/h", kTopSpeeds[m][c]);
            texts[base + 1] = line;
            snprintf(line, sizeof line, "%d/10", 4 + (m + c) % 6);
            texts[base + 2] = line;
            snprintf(line, sizeof line, "%d/10", 3 + (m * 3 + c) % 7);
            texts[base + 3] = line;
            snprintf(line, sizeof line, "%d kg", 700 + 25 * m + 10 * c);
            texts[base + 4] = line;
            texts[base + 5] = InLanguage(kColours[c], language);
        }
    }
}

// The credits: 142 lines; headings at the slots the credits screen colours.
const int kCreditsHeadings[] = {1866, 1867, 1870, 1871, 1881, 1890, 1892, 1895, 1898, 1901, 1904,
                                1907, 1910, 1913, 1916, 1919, 1922, 1925, 1929, 1948, 1954, 1957,
                                1960, 1964, 1967, 1971, 1975, 1978, 1981, 1986, 1993, 2005, 2006};
// The headings in the four languages; the game's name stays.
const LanguageWords kCreditsTitles[] = {
    {"QUORVIX", "QUORVIX", "QUORVIX", "QUORVIX"},
    {"UN JUEGO DEL EQUIPO QUORVIX", "A GAME BY THE QUORVIX TEAM", "UN JEU DE L'\xC9QUIPE QUORVIX",
     "EIN SPIEL DES QUORVIX-TEAMS"},
    {"DISE\xD1O", "DESIGN", "CONCEPTION", "SPIELDESIGN"},
    {"PROGRAMACI\xD3N", "PROGRAMMING", "PROGRAMMATION", "PROGRAMMIERUNG"},
    {"GR\xC1" "FICOS", "GRAPHICS", "GRAPHISMES", "GRAFIK"},
    {"C\xD3" "DIGO DE SONIDO", "SOUND CODE", "CODE SONORE", "AUDIOCODE"},
    {"C\xD3" "DIGO DE RED", "NETWORK CODE", "CODE R\xC9SEAU", "NETZWERKCODE"},
    {"HERRAMIENTAS", "TOOLS", "OUTILS", "WERKZEUGE"},
    {"DIRECCI\xD3N ART\xCDSTICA", "ART DIRECTION", "DIRECTION ARTISTIQUE", "K\xDCNSTLERISCHE LEITUNG"},
    {"COCHES", "CARS", "VOITURES", "AUTOS"},
    {"PISTAS", "TRACKS", "CIRCUITS", "STRECKEN"},
    {"MEN\xDAS", "MENUS", "MENUS", "MEN\xDCS"},
    {"TEXTURAS", "TEXTURES", "TEXTURES", "TEXTUREN"},
    {"ANIMACI\xD3N", "ANIMATION", "ANIMATION", "ANIMATION"},
    {"M\xDASICA", "MUSIC", "MUSIQUE", "MUSIK"},
    {"EFECTOS DE SONIDO", "SOUND EFFECTS", "EFFETS SONORES", "GER\xC4USCHE"},
    {"VOCES", "VOICES", "VOIX", "STIMMEN"},
    {"PRUEBAS", "TESTING", "TESTS", "SPIELTESTS"},
    {"PRODUCCI\xD3N", "PRODUCTION", "PRODUCTION", "PRODUKTION"},
    {"MERCADOTECNIA", "MARKETING", "MARKETING", "MARKETING"},
    {"MANUAL", "MANUAL", "MANUEL", "HANDBUCH"},
    {"TRADUCCI\xD3N", "TRANSLATION", "TRADUCTION", "\xDC" "BERSETZUNG"},
    {"ALEM\xC1N", "GERMAN", "ALLEMAND", "DEUTSCH"},
    {"FRANC\xC9S", "FRENCH", "FRAN\xC7" "AIS", "FRANZ\xD6SISCH"},
    {"ESPA\xD1OL", "SPANISH", "ESPAGNOL", "SPANISCH"},
    {"ASISTENCIA", "SUPPORT", "ASSISTANCE", "KUNDENDIENST"},
    {"AGRADECIMIENTOS", "THANKS TO", "REMERCIEMENTS", "DANK AN"},
    {"GRACIAS ESPECIALES", "SPECIAL THANKS", "UN GRAND MERCI", "BESONDERER DANK"},
    {"NUESTRAS FAMILIAS", "OUR FAMILIES", "NOS FAMILLES", "UNSERE FAMILIEN"},
    {"Y A TI", "AND YOU", "ET TOI", "UND DIR"},
    {"FIN", "THE END", "FIN", "ENDE"},
    {"QUORVIX", "QUORVIX", "QUORVIX", "QUORVIX"},
    {"GRACIAS POR JUGAR", "THANK YOU FOR PLAYING", "MERCI D'AVOIR JOU\xC9", "DANKE F\xDCRS SPIELEN"},
};

static_assert(sizeof kCreditsTitles / sizeof kCreditsTitles[0] == sizeof kCreditsHeadings / sizeof kCreditsHeadings[0],
              "a title for every heading");

// The credits' headings in the language (the lines between them name
// people, the same in every language).
void PutCreditsHeadings(std::map<int, std::string>& texts, int language) {
    const int headings = (int)(sizeof kCreditsHeadings / sizeof kCreditsHeadings[0]);
    for (int h = 0; h < headings; h++)
        texts[kCreditsHeadings[h]] = InLanguage(kCreditsTitles[h], language);
}

}  // namespace

std::map<int, std::string> MkEnglishTexts() {
    std::map<int, std::string> texts;
    for (const SlotText& t : kEnglish)
        texts[t.slot] = t.text;
    for (const SlotRoom& r : kRooms) {
        for (int slot = r.first; slot <= r.last; slot++)
            texts[slot] = std::string((size_t)r.room, ' ');
    }
    texts[118] = "Off ";
    texts[395] = "Off     ";
    texts[650] = "01";
    texts[651] = "0         ";
    for (int i = 0; i < 61; i++)
        texts[501 + i] = kKeyNames[i].english;
    for (int i = 0; i < 16; i++)
        texts[563 + i] = kJoystickNames[i].english;
    // Rivals of the championships: eight per name set (GaragePage / 2 is 0,
    // 1 or 2), slots 477 to 500, so the key names from 501 on stay; then
    // the computer drivers.
    for (int e = 0; e < 3 * 8; e++)
        texts[477 + e] = PersonName(e + 3);
    for (int e = 0; e < 12; e++)
        texts[579 + e] = PersonName(e + 40);
    // The shop's category tabs: the layout centres each tab's label and its
    // car count (" 1/12") on the same point of the tab, so the label is
    // followed by blanks that put it on the tab's left, clear of the count.
    texts[402] = "SPEED          ";
    texts[399] = "ARENA          ";
    texts[400] = "CROSS          ";
    texts[405] = "JUMP           ";
    texts[401] = "BUGGY          ";
    // The price of the car on show is this text followed by " %d*".  The car
    // choice centres it on the car count of the chosen tab, so it is only
    // blanks: the price then reads after the count, and the label the
    // layout gives the price above it stays blank too.
    texts[231] = "            ";
    // The championships' and the cars' texts, which name the classes by the
    // car choice's tabs (slots 148 to 154 above).
    PutChampionshipAndCarTexts(texts, 1);
    const int headings = (int)(sizeof kCreditsHeadings / sizeof kCreditsHeadings[0]);
    int heading = 0, person = 0;
    for (int slot = 1865; slot <= 2006; slot++) {
        const int next = heading < headings ? kCreditsHeadings[heading] : 0;
        if (slot == next)
            texts[slot] = kCreditsTitles[heading++].english;
        else if (slot == 1865 || next == slot + 1)
            texts[slot] = " ";   // a gap before each heading
        else
            texts[slot] = PersonName(person++);
    }
    return texts;
}

// ---------------------------------------------------------------------------
// Hot keys.  Every button label gets a mark (code 126) before one of its
// letters, unique among the labels of its screen, so that typing the letter
// takes the pointer to the button and clicks it.

namespace {

// The labels that can be on the screen together: the hover-tested text
// items of a screen whose parent stays on the screen (resident), and those
// of each panel that comes and goes (by parent).  Every panel's labels are
// seen with the resident ones, never with another panel's.
struct ScreenLabels {
    std::set<int> resident;
    std::map<int, std::set<int>> panels;   // by parent item
};

std::vector<ScreenLabels> LabelsByScreen() {
    std::vector<ScreenLabels> screens(MENU_LAYOUT_SCREENS);
    for (int s = 0; s < MENU_LAYOUT_SCREENS; s++) {
        std::map<int, unsigned> flagsOf;
        struct Label {
            int item, slot, parent;
            unsigned flags;
            int font;
        };
        std::vector<Label> labels, printed;   // buttons' own texts; texts on a picture
        const char* line = MenuLayoutText[s];
        while (line && *line) {
            const char* end = strchr(line, '\n');
            const std::string text(line, end ? (size_t)(end - line) : strlen(line));
            line = end ? end + 1 : nullptr;
            int item = 0;
            char kind[8] = {};
            unsigned flags = 0;
            if (sscanf(text.c_str(), " %d %7s %x", &item, kind, &flags) != 3)
                continue;
            flagsOf[item] = flags;
            const size_t slot = text.find("slot="), parent = text.find("parent="), font = text.find("font=");
            if (strcmp(kind, "text") != 0 || slot == std::string::npos)
                continue;
            const Label label = {item, atoi(text.c_str() + slot + 5),
                                 parent != std::string::npos ? atoi(text.c_str() + parent + 7) : 0, flags,
                                 font != std::string::npos ? atoi(text.c_str() + font + 5) : 1};
            // (a name that takes a click but never lights up is no button)
            if ((flags & 0x218) == 0x218)
                labels.push_back(label);
            else if (label.parent)
                printed.push_back(label);
        }
        // A picture button's label is the text printed on it in the largest
        // font (the smaller print under it is a note): the letter typed
        // clicks the picture under the label's cell.
        std::map<int, Label> pictureLabels;
        for (const Label& l : printed) {
            const auto picture = flagsOf.find(l.parent);
            if (picture == flagsOf.end() || (picture->second & 0x408) != 0x408)
                continue;
            const auto known = pictureLabels.find(l.parent);
            if (known == pictureLabels.end() || l.font < known->second.font)
                pictureLabels[l.parent] = l;
        }
        for (const auto& [picture, l] : pictureLabels) {
            const unsigned pictureFlags = flagsOf[picture];
            labels.push_back({l.item, l.slot, pictureFlags & 0x20 ? 0 : picture, l.flags & pictureFlags, l.font});
        }
        for (const Label& l : labels) {
            const unsigned parentFlags = l.parent ? flagsOf[l.parent] : 0x20;
            const bool stays = (l.flags & 0x20) && (parentFlags & 0x20) && !(parentFlags & 0x40000);
            if (stays)
                screens[s].resident.insert(l.slot);
            else
                screens[s].panels[l.parent].insert(l.slot);
        }
    }
    return screens;
}

// Letters are chosen by repair: every label starts with its first letter,
// and while two labels seen together share one, one of them moves to the
// letter its rivals use least (now and then to any letter, so the search
// does not circle).  A fixed seed keeps the files the same from build to
// build.
struct HotKeySearch {
    std::vector<int> slots;
    std::map<int, std::string> candidates;  // the letters each label may use
    std::map<int, std::set<int>> rivals;    // labels seen together with it
    std::map<int, char> chosen;
    uint32_t seed = 12345;

    uint32_t Next() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    }

    int Clashes(int slot, char letter) {
        int n = 0;
        for (int rival : rivals[slot])
            n += chosen[rival] == letter;
        return n;
    }

    bool Solve() {
        for (int slot : slots)
            chosen[slot] = candidates[slot][0];
        for (int round = 0; round < 100000; round++) {
            std::vector<int> clashing;
            for (int slot : slots) {
                if (Clashes(slot, chosen[slot]))
                    clashing.push_back(slot);
            }
            if (clashing.empty())
                return true;

            const int slot = clashing[Next() % clashing.size()];
            const std::string& letters = candidates[slot];
            if (Next() % 10 == 0) {
                chosen[slot] = letters[Next() % letters.size()];
                continue;
            }
            char best = letters[0];
            int fewest = 1 << 30;
            for (char letter : letters) {
                const int n = Clashes(slot, letter) * 4 + (int)(Next() % 4);
                if (n < fewest) {
                    fewest = n;
                    best = letter;
                }
            }
            chosen[slot] = best;
        }
        return false;
    }
};

enum { SLOT_REPLAY_BUTTON = 328, SLOT_REPLAY_BUTTON_OFF = 329 };

bool HasLetter(const std::string& text, char letter) {
    for (unsigned char c : text)
        if ((char)UpperCaseCode(c) == letter)
            return true;
    return false;
}

// The hot-key mark before the first of the text's letters that reads as
// `letter`; false when it has none.
bool MarkLetter(std::string& text, char letter) {
    for (size_t i = 0; i < text.size(); i++) {
        if ((char)UpperCaseCode((unsigned char)text[i]) == letter) {
            text.insert(i, 1, (char)126);
            return true;
        }
    }
    return false;
}

}  // namespace

bool MkMarkHotKeys(std::map<int, std::string>& texts) {
    std::set<int> runtime;
    for (const SlotRoom& r : kRooms) {
        for (int slot = r.first; slot <= r.last; slot++)
            runtime.insert(slot);
    }
    HotKeySearch search;
    // Each resident label meets every label of its screen; a panel's labels
    // meet each other and the resident ones.
    std::vector<std::set<int>> together;
    for (const ScreenLabels& screen : LabelsByScreen()) {
        together.push_back(screen.resident);
        for (const auto& [parent, panel] : screen.panels) {
            std::set<int> seen = screen.resident;
            seen.insert(panel.begin(), panel.end());
            together.push_back(seen);
        }
    }
    for (const std::set<int>& screen : together) {
        for (int slot : screen) {
            if (runtime.count(slot) || !texts.count(slot))
                continue;
            std::string letters;
            for (unsigned char c : texts[slot]) {
                const char up = (char)UpperCaseCode(c);
                if ((isalnum(c) || c >= 0xC0) && letters.find(up) == std::string::npos &&
                    (slot != SLOT_REPLAY_BUTTON || HasLetter(texts[SLOT_REPLAY_BUTTON_OFF], up)))
                    letters += up;
            }
            if (letters.empty())
                continue;   // arrows and signs have no letter to type
            search.candidates[slot] = letters;
            for (int other : screen) {
                if (other != slot)
                    search.rivals[slot].insert(other);
            }
        }
    }
    for (const auto& [slot, letters] : search.candidates)
        search.slots.push_back(slot);
    if (!search.Solve())
        return false;
    for (const auto& [slot, letter] : search.chosen)
        MarkLetter(texts[slot], letter);
    // The replays screen's button shows the second text in place of the
    // first while the replay option is off (start-up writes each over the
    // start of the other's line, whose length stays): the second is marked
    // at the same letter, so the button keeps its key, and its length.
    const auto marked = search.chosen.find(SLOT_REPLAY_BUTTON);
    if (marked != search.chosen.end() && texts.count(SLOT_REPLAY_BUTTON_OFF) &&
        !MarkLetter(texts[SLOT_REPLAY_BUTTON_OFF], marked->second))
        return false;
    return true;
}

// The labels of the menus' buttons, the screens' titles and the messages
// of the pop-ups, in the four languages (spanish, english, french,
// german: the order of the message files).  A label says what its button
// does; every text fits the picture or the hit box the layout gives it.
namespace {

struct Translated {
    int slot;
    const char* spanish;
    const char* english;
    const char* french;
    const char* german;
};

const char* InLanguage(const Translated& t, int language) {
    return language == 0 ? t.spanish : language == 2 ? t.french : language == 3 ? t.german : t.english;
}

const Translated kTranslated[] = {
    // Start-up.
    {26, "Cargando...", "Loading...", "Chargement...", "Laden..."},
    // Main menu and its boards.
    {31, "JUGAR", "PLAY", "JOUER", "SPIELEN"},
    {32, "MULTIJUGADOR", "MULTIPLAYER", "MULTIJOUEUR", "MEHRSPIELER"},
    {33, "REPETICIONES", "REPLAYS", "RALENTIS", "WIEDERHOLUNG"},
    {34, "OPCIONES", "OPTIONS", "OPTIONS", "OPTIONEN"},
    {35, "R\xC9" "CORDS", "RECORDS", "RECORDS", "REKORDE"},
    {36, "SALIR", "EXIT", "QUITTER", "VERLASSEN"},
    {37, "\xBFSALIR DEL JUEGO?", "QUIT THE GAME?", "QUITTER LE JEU ?", "SPIEL BEENDEN?"},
    {38, "UNA CARRERA", "SINGLE RACE", "COURSE SOLO", "EINZELRENNEN"},
    {39, "CAMPEONATO", "CHAMPIONSHIP", "CHAMPIONNAT", "TURNIER"},
    {254, "TRAYECTORIA", "CAREER", "CARRI\xC8RE", "KARRIERE"},
    {40, "2 JUGADORES", "SPLIT SCREEN", "2 JOUEURS", "2 SPIELER"},
    {41, "JUEGO EN RED", "NETWORK GAME", "EN R\xC9SEAU", "NETZWERK"},
    {42, "PANTALLA", "DISPLAY", "AFFICHAGE", "ANZEIGE"},
    {43, "SONIDO", "SOUND", "SON", "TON"},
    {44, "CONTROLES", "CONTROLS", "COMMANDES", "STEUERUNG"},
    {256, "CARRERAS", "SINGLE RACES", "COURSES", "RENNEN"},
    {257, "CAMPEONATO", "CHAMPIONSHIP", "CHAMPIONNAT", "TURNIER"},
    {258, "COPAS", "CAREER CUPS", "COUPES", "POKALE"},
    {386, "AYUDA", "HELP", "AIDE", "HILFE"},
    {434, "EN L\xCD" "NEA", "ONLINE", "EN LIGNE", "ONLINE"},
    {397, "S\xCD", "YES", "OUI", "JA"},
    {398, "NO", "NO", "NON", "NEIN"},
    // Buttons many screens share.
    {48, "ACEPTAR", "OK", "OK", "OK"},
    {979, "ACEPTAR", "OK", "OK", "OK"},
    {49, "VOLVER", "BACK", "RETOUR", "ZUR\xDC" "CK"},
    {130, "VOLVER", "BACK", "RETOUR", "ZUR\xDC" "CK"},
    {728, "S\xCD", "YES", "OUI", "JA"},
    {729, "NO", "NO", "NON", "NEIN"},
    {62, "INICIALES", "DEFAULTS", "D\xC9" "FAUT", "STANDARD"},
    {98, "BORRAR", "DELETE", "EFFACER", "L\xD6" "SCHEN"},
    // Screen titles.
    {45, "PERFILES", "PROFILES", "PROFILS", "PROFILE"},
    {51, "UNA CARRERA", "SINGLE RACE", "COURSE SOLO", "EINZELRENNEN"},
    {52, "CAMPEONATO", "CHAMPIONSHIP", "CHAMPIONNAT", "TURNIER"},
    {53, "JUGADORES", "PLAYERS", "JOUEURS", "SPIELER"},
    {54, "JUEGO EN RED", "NETWORK GAME", "EN R\xC9SEAU", "NETZWERK"},
    {57, "REPETICIONES", "REPLAYS", "RALENTIS", "WIEDERHOLUNG"},
    {58, "SAL\xD3N FAMA", "HALL OF FAME", "PANTH\xC9ON", "RUHMESHALLE"},
    {59, "PANTALLA", "DISPLAY", "AFFICHAGE", "ANZEIGE"},
    {60, "SONIDO", "SOUND", "SON", "TON"},
    {61, "CONTROLES", "CONTROLS", "COMMANDES", "STEUERUNG"},
    {99, "CREAR JUEGO", "CREATE GAME", "CR\xC9" "ER JEU", "NEUES SPIEL"},
    {125, "TRAYECTORIA", "CAREER", "CARRI\xC8RE", "KARRIERE"},
    {126, "TIENDA", "CAR SHOP", "GARAGE", "AUTOHAUS"},
    {127, "ELIGE COCHE", "CHOOSE A CAR", "TA VOITURE", "AUTO W\xC4HLEN"},
    {285, "R\xC9" "CORD COPAS", "CUP RECORDS", "COUPES", "POKALREKORDE"},
    {435, "CR\xC9" "DITOS", "CREDITS", "CR\xC9" "DITS", "MITWIRKENDE"},
    {861, "CARGAR", "LOAD CAREER", "CHARGER", "LADEN"},
    {862, "GUARDAR", "SAVE CAREER", "SAUVER", "SPEICHERN"},
    {959, "R\xC9" "CORDS", "RACE RECORDS", "RECORDS", "RENNREKORDE"},
    {960, "CAMPEONATOS", "CHAMPIONSHIPS", "CHAMPIONNATS", "TURNIERE"},
    // The profile screen: log in with OK, make a new profile, delete one.
    {46, "NUEVO", "NEW", "NOUVEAU", "NEU"},
    {47, "NUEVO PERFIL", "NEW PROFILE", "NOUVEAU PROFIL", "NEUES PROFIL"},
    {608, "Elige un perfil y ACEPTAR", "Pick a profile and press OK", "Choisis un profil puis OK",
     "Profil w\xE4hlen, dann OK"},
    // The career and the single race.
    {128, "CARGAR", "LOAD", "CHARGER", "LADEN"},
    {129, "GUARDAR", "SAVE", "SAUVER", "SPEICHERN"},
    {863, "CARGAR", "LOAD", "CHARGER", "LADEN"},
    {864, "GUARDAR", "SAVE", "SAUVER", "SPEICHERN"},
    {971, "COPA NOVATO", "ROOKIE CUP", "COUPE NOVICE", "ANF\xC4NGERPOKAL"},
    {972, "COPA BRONCE", "BRONZE CUP", "COUPE BRONZE", "BRONZEPOKAL"},
    {973, "COPA PLATA", "SILVER CUP", "COUPE ARGENT", "SILBERPOKAL"},
    {974, "COPA ORO", "GOLD CUP", "COUPE OR", "GOLDPOKAL"},
    {975, "COPA PLATINO", "PLATINUM CUP", "COUPE PLATINE", "PLATINPOKAL"},
    {976, "COPA MAESTROS", "MASTERS CUP", "COUPE MA\xCETRES", "MEISTERPOKAL"},
    {977, "COPA QUORVIX", "QUORVIX CUP", "COUPE QUORVIX", "QUORVIXPOKAL"},
    {868, "COPA NOVATO", "ROOKIE CUP", "COUPE NOVICE", "ANF\xC4NGERPOKAL"},
    {869, "COPA BRONCE", "BRONZE CUP", "COUPE BRONZE", "BRONZEPOKAL"},
    {870, "COPA PLATA", "SILVER CUP", "COUPE ARGENT", "SILBERPOKAL"},
    {871, "COPA ORO", "GOLD CUP", "COUPE OR", "GOLDPOKAL"},
    {872, "COPA PLATINO", "PLATINUM CUP", "COUPE PLATINE", "PLATINPOKAL"},
    {873, "COPA MAESTROS", "MASTERS CUP", "COUPE MA\xCETRES", "MEISTERPOKAL"},
    {874, "COPA QUORVIX", "QUORVIX CUP", "COUPE QUORVIX", "QUORVIXPOKAL"},
    {878, "CARRERA 1", "RACE 1", "COURSE 1", "RENNEN 1"},
    {879, "CARRERA 2", "RACE 2", "COURSE 2", "RENNEN 2"},
    {880, "CARRERA 3", "RACE 3", "COURSE 3", "RENNEN 3"},
    {881, "CARRERA 4", "RACE 4", "COURSE 4", "RENNEN 4"},
    {900, "CARRERA 1", "RACE 1", "COURSE 1", "LAUF 1"},
    {901, "CARRERA 2", "RACE 2", "COURSE 2", "LAUF 2"},
    {902, "CARRERA 3", "RACE 3", "COURSE 3", "LAUF 3"},
    {903, "CARRERA 4", "RACE 4", "COURSE 4", "LAUF 4"},
    {773, "TIENDA", "CAR SHOP", "GARAGE", "AUTOHAUS"},
    // The car choice and the shop.
    {925, "A CORRER", "START RACE", "D\xC9" "PART", "START"},
    {723, "CAMBIO", "GEARBOX", "BO\xCETE", "GETRIEBE"},
    {611, "VOLVER", "BACK", "RETOUR", "ZUR\xDC" "CK"},
    // The replays: WATCH plays the replay picked in the list.
    {97, "VER", "WATCH", "VOIR", "ANSEHEN"},
    {1034, "EN L\xCDNEA", "ONLINE", "EN LIGNE", "ONLINE"},
    // The replays screen's button says whether a race just run is shown
    // again as its replay: start-up puts the second text in the first's
    // place while that option is off.
    {328, "REPETIR: S\xCD", "REPLAY ON ", "RALENTI OUI", "REPLAY AN "},
    {329, "REPETIR: NO", "REPLAY OFF", "RALENTI NON", "REPLAY AUS"},
    // The replays' info panel: the mode a replay was raced in.
    {860, "TRAYECTORIA", "CAREER", "CARRI\xC8RE", "KARRIERE"},
    // Options.
    // The display's presets: every switch on (DEFAULTS), some, none.
    {63, "DETALLE MEDIO", "MEDIUM DETAIL", "D\xC9TAILS MOYENS", "MITTLERE DETAILS"},
    {64, "DETALLE BAJO", "LOW DETAIL", "D\xC9TAILS R\xC9" "DUITS", "WENIG DETAILS"},
    {65, "EFECTOS", "EFFECTS", "EFFETS", "EFFEKTE"},
    {74, "S\xCD", "ON", "OUI", "AN"},
    {75, "NO", "OFF", "NON", "AUS"},
    {248, "Cielo", "Sky", "Ciel", "Himmel"},
    {249, "Humo", "Smoke", "Fum\xE9" "e", "Rauch"},
    {250, "Espejo", "Mirror", "R\xE9tro", "Spiegel"},
    // The sound panel: the two sliders' names, the stereo switch (ON swaps
    // the sides) and the music tune's number.
    {93, "M\xDASICA", "MUSIC", "MUSIQUE", "MUSIK"},
    {94, "EFECTOS", "EFFECTS", "EFFETS", "EFFEKTE"},
    {95, "CANCI\xD3N", "TUNE", "MORCEAU", "ST\xDC" "CK"},
    {96, "INVERTIR EST\xC9REO", "SWAP STEREO", "INVERSER ST\xC9R\xC9O", "STEREO TAUSCHEN"},
    // The controls: each player's device switch and redefinition under the
    // player's heading, and the device in use beside DEVICE (KEYBOARD);
    // DEFAULTS puts both players on the keyboard's factory keys.
    {82, "JUGADOR 1", "PLAYER 1", "JOUEUR 1", "SPIELER 1"},
    {83, "JUGADOR 2", "PLAYER 2", "JOUEUR 2", "SPIELER 2"},
    {78, "DISPOSITIVO", "DEVICE", "CONTR\xD4LE", "GER\xC4T"},
    {79, "CAMBIAR TECLAS", "REDEFINE KEYS", "CHANGER TOUCHES", "TASTEN \xC4NDERN"},
    {80, "TECLADO", "KEYBOARD", "CLAVIER", "TASTATUR"},
    {81, "JOYSTICK", "JOYSTICK", "JOYSTICK", "JOYSTICK"},
    // The eleven actions, in binding order, and what the capture asks.
    {76, "Acelerar", "Accelerate", "Acc\xE9l\xE9rer", "Gas geben"},
    {77, "Frenar", "Brake", "Freiner", "Bremsen"},
    {84, "Izquierda", "Left", "Gauche", "Links"},
    {85, "Derecha", "Right", "Droite", "Rechts"},
    {86, "Freno de mano", "Handbrake", "Frein \xE0 main", "Handbremse"},
    {87, "Bocina", "Horn", "Klaxon", "Hupe"},
    {88, "Turbo", "Turbo", "Turbo", "Turbo"},
    {89, "Mirar atr\xE1s", "Look back", "Regarder derri\xE8re", "Zur\xFC" "ckblicken"},
    {90, "Subir marcha", "Gear up", "Rapport sup.", "Hochschalten"},
    {91, "Bajar marcha", "Gear down", "Rapport inf.", "Runterschalten"},
    {92, "Cambiar c\xE1mara", "Change camera", "Changer de cam\xE9ra", "Kamera wechseln"},
    {325, "Pulsa la tecla de\nla acci\xF3n en amarillo", "Press the key for\nthe action in yellow",
     "Appuie sur la touche\nde l'action en jaune", "Taste f\xFCr die gelbe\nAktion dr\xFC" "cken"},
    // Under the device switches, whatever is plugged in: how the joystick
    // is chosen.
    {961, "DISPOSITIVO: teclado o joystick", "DEVICE: keyboard or joystick", "CONTR\xD4LE : clavier ou joystick",
     "GER\xC4T: Tastatur oder Joystick"},
    {962, "Zona muerta", "Dead zone", "Zone morte", "Totzone"},
    {391, "Vibraci\xF3n", "Force feedback", "Retour de force", "Force Feedback"},
    {392, "No", "Off", "Non", "Aus"},
    {393, "Suave", "Weak", "Faible", "Schwach"},
    {394, "Fuerte", "Strong", "Fort", "Stark"},
    // The display tiles' names (the sky's, the smoke's and the mirror's are
    // the three display choices' too).
    {66, "Sombras", "Shadows", "Ombres", "Schatten"},
    {67, "Filtro", "Filter", "Filtre", "Filter"},
    // Network play and the player set-up.
    {100, "UNIRSE", "JOIN GAME", "REJOINDRE", "BEITRETEN"},
    {104, "UNO", "ONE", "UN", "EINS"},
    {105, "DOS", "TWO", "DEUX", "ZWEI"},
    {106, "TRES", "THREE", "TROIS", "DREI"},
    {107, "MENOS", "FEWER", "MOINS", "WENIGER"},
    {108, "M\xC1S", "MORE", "PLUS", "MEHR"},
    {110, "A\xD1" "ADIR", "ADD PLAYER", "AJOUTER", "DAZU"},
    {111, "QUITAR", "REMOVE PLAYER", "RETIRER", "WEG"},
    {443, "EMPEZAR", "START", "D\xC9PART", "START"},
    {444, "SALIR", "LEAVE", "QUITTER", "VERLASSEN"},
    // The controls' heading of the player whose keys are shown.
    {251, "Teclas del jugador 1", "Player 1 keys", "Touches du joueur 1", "Tasten von Spieler 1"},
    {252, "Teclas del jugador 2", "Player 2 keys", "Touches du joueur 2", "Tasten von Spieler 2"},
    // Records: the next page of the tables.
    {291, "SIGUIENTE", "NEXT PAGE", "SUIVANTE", "WEITER"},
    {265, "SIGUIENTE", "NEXT PAGE", "SUIVANTE", "WEITER"},
    // The championship screen: its three championships, named as the
    // championship list names rows 12 to 14, in every language.
    {282, "GRAND TOUR", "GRAND TOUR", "GRAND TOUR", "GRAND TOUR"},
    {283, "TWIN CUP", "TWIN CUP", "TWIN CUP", "TWIN CUP"},
    {284, "IRON TROPHY", "IRON TROPHY", "IRON TROPHY", "IRON TROPHY"},
    // Panel labels and messages.
    {954, "R\xE9" "cord de", "Record holder", "Record de", "Rekordhalter"},
    // The heading of the JUMP tab's record, a distance.
    {451, "R\xE9" "cord de salto", "Jump record", "Record de saut", "Sprungrekord"},
    // The records: the tabs of the career's classes in the cups' order (the
    // track groups' names, the same on every screen and in every language),
    // the pages of the cup and championship records.
    {260, "ARENA", "ARENA", "ARENA", "ARENA"},
    {261, "CROSS", "CROSS", "CROSS", "CROSS"},
    {262, "SPEED", "SPEED", "SPEED", "SPEED"},
    {263, "BUGGY", "BUGGY", "BUGGY", "BUGGY"},
    {264, "JUMP", "JUMP", "JUMP", "JUMP"},
    {286, "CARRERAS 1", "FIRST RACES", "COURSES 1", "RENNEN 1"},
    {287, "CARRERAS 2", "SECOND RACES", "COURSES 2", "RENNEN 2"},
    {288, "CARRERAS 3", "THIRD RACES", "COURSES 3", "RENNEN 3"},
    {289, "CARRERAS 4", "FOURTH RACES", "COURSES 4", "RENNEN 4"},
    {290, "COPA FINAL", "FINAL CUP", "COUPE FINALE", "ENDPOKAL"},
    // (the championship pages bear the names the championship list gives
    // rows 12 to 14, in every language)
    {236, "GRAND TOUR", "GRAND TOUR", "GRAND TOUR", "GRAND TOUR"},
    {237, "TWIN CUP", "TWIN CUP", "TWIN CUP", "TWIN CUP"},
    {238, "IRON TROPHY", "IRON TROPHY", "IRON TROPHY", "IRON TROPHY"},
    // The championship records' tabs are the races of the page's championship.
    {266, "CARRERA 1", "RACE 1", "COURSE 1", "RENNEN 1"},
    {267, "CARRERA 2", "RACE 2", "COURSE 2", "RENNEN 2"},
    {268, "CARRERA 3", "RACE 3", "COURSE 3", "RENNEN 3"},
    {269, "CARRERA 1", "RACE 1", "COURSE 1", "RENNEN 1"},
    {270, "CARRERA 2", "RACE 2", "COURSE 2", "RENNEN 2"},
    {271, "CARRERA 3", "RACE 3", "COURSE 3", "RENNEN 3"},
    {272, "CARRERA 4", "RACE 4", "COURSE 4", "RENNEN 4"},
    {273, "CARRERA 1", "RACE 1", "COURSE 1", "RENNEN 1"},
    {274, "CARRERA 2", "RACE 2", "COURSE 2", "RENNEN 2"},
    {275, "CARRERA 3", "RACE 3", "COURSE 3", "RENNEN 3"},
    {276, "CARRERA 4", "RACE 4", "COURSE 4", "RENNEN 4"},
    {277, "CARRERA 5", "RACE 5", "COURSE 5", "RENNEN 5"},

    {101, "Serie:", "Series:", "S\xE9rie :", "Serie:"},
    // The host screen's panel labels.
    {102, "Carreras:", "Races:", "Courses :", "Rennen:"},
    {103, "Jugadores:", "Players:", "Joueurs :", "Spieler:"},
    // The sessions screen: the picked session's series, the players it is
    // for and those in it; the lobby names the series and the players the
    // same way.
    {293, "Serie:", "Series:", "S\xE9rie :", "Serie:"},
    {73, "Jugadores:", "Players:", "Joueurs :", "Spieler:"},
    {294, "Jugadores:", "Players:", "Joueurs :", "Spieler:"},
    {295, "Presentes:", "Joined:", "Pr\xE9sents :", "Dabei:"},
    // The host screen's heading over the series it can host: pick one, as
    // the profile screen asks for a profile.
    {109, "Elige una:", "Pick one:", "Choisis :", "W\xE4hlen:"},
    {927, "Series", "Series", "S\xE9ries", "Serien"},
    {866, "Nombre", "Name", "Nom", "Name"},
    {867, "Puntos", "Points", "Points", "Punkte"},   // the standings' unit, and the save panels' races won (a point each)
    {953, " ", " ", " ", " "},
    {327, " ", " ", " ", " "},
    {131, "Dinero", "Money", "Argent", "Geld"},
    // The car choice's pop-up while the others have not chosen yet.
    {315, "Esperando a que elijan los dem\xE1s", "Waiting for the others to choose", "En attente du choix des autres",
     "Warten auf die Wahl der anderen"},
    {316, "\xA1" "Bienvenido!", "Welcome to Quorvix!", "Bienvenue !", "Willkommen!"},
    {317, "No hay perfil.", "No profile is selected.", "Aucun profil choisi.", "Kein Profil gew\xE4hlt."},
    {318, "El juego en red ha terminado.", "The network game was closed.", "Le jeu en r\xE9seau est fini.",
     "Das Netzspiel ist beendet."},
    {319, "No se pudo crear el juego.", "Could not create the game.", "Impossible de cr\xE9" "er le jeu.",
     "Spiel nicht erstellt."},
    {320, "No se pudo unir al juego.", "Could not join the game.", "Impossible de rejoindre.",
     "Beitritt fehlgeschlagen."},
    {321, "El juego est\xE1 lleno.", "The game is full.", "Le jeu est complet.", "Das Spiel ist voll."},
    {322, "La carrera ya empez\xF3.", "The race has started.", "La course a commenc\xE9.",
     "Das Rennen l\xE4uft schon."},
    {323, "Se perdi\xF3 la conexi\xF3n.", "The connection was lost.", "Connexion perdue.", "Verbindung verloren."},
    {387, "\xBF" "Borrar este perfil?", "Delete this profile?", "Effacer ce profil ?", "Profil l\xF6schen?"},
    {388, "\xBF" "Borrar esta partida?", "Delete this saved career?", "Effacer cette carri\xE8re ?",
     "Spielstand l\xF6schen?"},
    {389, "\xBF" "Borrar repetici\xF3n?", "Delete this replay?", "Effacer ce ralenti ?", "Wiederholung l\xF6schen?"},
    {447, "Crea un perfil primero.", "Create a profile first.", "Cr\xE9" "e d'abord un profil.",
     "Erst ein Profil anlegen."},
    {448, "Ese perfil ya existe.", "This profile already exists.", "Ce profil existe d\xE9j\xE0.",
     "Das Profil gibt es schon."},
    // OK with no profile: the way to make one.
    {457, "Crea un perfil con NUEVO.", "Make a profile with NEW first.", "Cr\xE9" "e un profil avec NOUVEAU.",
     "Erst ein Profil mit NEU anlegen."},
    {458, "No hay sonido.", "The sound is not available.", "Le son est indisponible.", "Kein Ton verf\xFC" "gbar."},
    {612, "\xA1" "Bien hecho!", "Well done!", "Bravo !", "Gut gemacht!"},
    // Under the group names of the single race buttons that play a demo.
    {176, "DEMO", "DEMO", "D\xC9MO", "DEMO"},
    {978, "Elige un grupo y una copa.", "Pick a track group, then a cup.", "Choisis un groupe, puis une coupe.",
     "Gruppe w\xE4hlen, dann Pokal."},
    {980, "Falta esta carrera.", "This race is missing.", "Course introuvable.", "Rennen fehlt."},
    // The new-bonus notice: a race of the MASTERS CUP has opened.
    {1002, "\xA1Nueva carrera en la COPA MAESTROS!\nEst\xE1 en la lista de copas.",
     "A new MASTERS CUP race is open!\nFind it in the list of cups.",
     "Nouvelle course en COUPE MA\xCETRES !\nElle est dans la liste des coupes.",
     "Neues Rennen im MEISTERPOKAL!\nDu findest es in der Pokalliste."},
    {1003, "No te alcanza el dinero.", "You cannot afford this race.", "Pas assez d'argent.", "Zu wenig Geld."},
    {1004, "No te alcanza el dinero.", "You cannot afford this car.", "Pas assez d'argent.", "Zu wenig Geld."},
    {1005, "\xBFVender este coche?", "Sell this car?", "Vendre cette voiture ?", "Auto verkaufen?"},
    {1006, "\xA1" "El coche es tuyo!", "The car is yours!", "La voiture est \xE0 toi !", "Das Auto geh\xF6rt dir!"},
    {1007, "Acaba la copa anterior.", "Finish the previous cup first.", "Finis la coupe d'avant.",
     "Erst den Pokal davor."},
    // A cup's race refused while the race before it is not won.
    {1008, "Gana antes la carrera anterior.", "Win the previous race first.",
     "Gagne d'abord la course d'avant.", "Erst das Rennen davor gewinnen."},
    {1009, "\xBF" "Dejar la trayectoria?", "Leave the career?", "Quitter la carri\xE8re ?", "Karriere verlassen?"},
    {1019, "A\xFAn no est\xE1 a la venta.", "This car is not for sale yet.", "Pas encore en vente.",
     "Noch nicht zu kaufen."},
    // A sale refused: the car on show is the only one of its class.
    {1021, "No se vende: \xFAnico de su clase.", "Not sold: only car of its class.",
     "Invendable : seule de sa classe.", "Das einzige der Klasse bleibt."},
    {1022, "Conecta un joystick.", "Plug in a joystick first.", "Branche un joystick.", "Erst einen Joystick."},
    // The championships open in order: which one must be won first.
    {1023, "Gana primero el GRAND TOUR.", "Win the GRAND TOUR first.", "Gagne d'abord le GRAND TOUR.",
     "Gewinne zuerst die GRAND TOUR."},
    {1024, "Gana primero la TWIN CUP.", "Win the TWIN CUP first.", "Gagne d'abord la TWIN CUP.",
     "Gewinne zuerst den TWIN CUP."},
    // A MASTERS CUP race still locked: its races 1 to 4 open at 3, 7, 11
    // and 15 wins of races 1 to 4 of the first five cups.
    {1028, "Carrera cerrada. La COPA MAESTROS\nabre sus carreras 1 a 4 con 3, 7, 11\ny 15 victorias en las carreras 1 a 4\nde las copas NOVATO a PLATINO.",
     "This race is locked. MASTERS CUP\nraces 1 to 4 open at 3, 7, 11 and 15\nwins in races 1 to 4 of the ROOKIE\nto PLATINUM cups.",
     "Course ferm\xE9" "e. La COUPE MA\xCETRES\nouvre ses courses 1 \xE0 4 \xE0 3, 7, 11\net 15 victoires aux courses 1 \xE0 4\ndes coupes NOVICE \xE0 PLATINE.",
     "Rennen gesperrt. Der MEISTERPOKAL\n\xF6" "ffnet Rennen 1 bis 4 nach 3, 7, 11\nund 15 Siegen in Rennen 1 bis 4 vom\nANF\xC4NGER- bis zum PLATINPOKAL."},
    {1030, "Partida guardada.", "Career saved.", "Carri\xE8re enregistr\xE9" "e.", "Karriere gespeichert."},
    {SLOT_CAREER_NOT_SAVED, "No se pudo guardar.", "The career could not be saved.",
     "Sauvegarde impossible.", "Nicht gespeichert."},
    // A profile whose folder holds a read-only file is kept whole.
    {SLOT_PROFILE_NOT_DELETED, "No se borr\xF3 el perfil:\nun archivo es de solo lectura.",
     "The profile was not deleted:\none of its files is read-only.",
     "Profil non effac\xE9 :\nun fichier est en lecture seule.",
     "Profil nicht gel\xF6scht:\neine Datei ist schreibgesch\xFCtzt."},
    // ... or one of its folders the deletion could not empty.
    {SLOT_PROFILE_FOLDER_STUCK, "No se borr\xF3 el perfil:\nuna carpeta no se puede vaciar.",
     "The profile was not deleted:\na folder of it cannot be emptied.",
     "Profil non effac\xE9 :\nun dossier ne peut \xEAtre vid\xE9.",
     "Profil nicht gel\xF6scht:\nein Ordner l\xE4sst sich nicht leeren."},
    // Neither a deletion nor a NEW can change a read-only USERS.
    {SLOT_PROFILE_USERS_READ_ONLY, "USERS es de solo lectura:\nno se crean ni borran perfiles.",
     "The USERS folder is read-only:\nno profile can be made or deleted.",
     "USERS est en lecture seule :\naucun profil cr\xE9\xE9 ni effac\xE9.",
     "Ordner USERS ist schreibgesch\xFCtzt:\nkein Profil anlegen oder l\xF6schen."},
    // A NEW whose file or folder name is taken by something else in USERS.
    {SLOT_PROFILE_NAME_IN_THE_WAY, "No se cre\xF3 el perfil:\nalgo en USERS ya tiene su nombre.",
     "The profile was not made:\nsomething in USERS has its name.",
     "Profil non cr\xE9\xE9 :\nson nom est pris dans USERS.",
     "Profil nicht angelegt:\nsein Name ist in USERS belegt."},
    {SLOT_PROFILE_NOT_MADE, "No se cre\xF3 el perfil:\nno se pudo escribir.",
     "The profile was not made:\nits files could not be written.",
     "Profil non cr\xE9\xE9 :\nses fichiers n'ont pu \xEAtre \xE9" "crits.",
     "Profil nicht angelegt:\nDateien nicht schreibbar."},
    {1031, "Partida cargada.", "Career loaded.", "Carri\xE8re charg\xE9" "e.", "Karriere geladen."},
    {1786, "\xA1" "Bienvenido a tu trayectoria!", "Welcome to your career!", "Bienvenue dans ta carri\xE8re !",
     "Willkommen zur Karriere!"},
    {1799, "\xA1" "Carrera especial abierta!", "The special race is open!", "Course sp\xE9" "ciale ouverte !",
     "Sonderrennen offen!"},
    // The championship screen's first question and the end of a
    // championship: the pop-up after a win says what the stage now opens
    // (the stage, not the championship just won, picks it), on one line,
    // which leaves room for the line of a win not saved.
    {1800, "Elige un campeonato:\ncada victoria abre el siguiente.",
     "Choose a championship:\neach one won opens the next.",
     "Choisis un championnat :\nchaque victoire ouvre le suivant.",
     "W\xE4hle ein Turnier:\njeder Sieg \xF6" "ffnet das n\xE4" "chste."},
    {1801, "\xA1Ganado! Se abre la TWIN CUP.", "Won! The TWIN CUP is now open.",
     "Gagn\xE9 ! La TWIN CUP est ouverte.", "Gewonnen! Der TWIN CUP ist offen."},
    {1802, "\xA1Ganado! Se abre el IRON TROPHY.", "Won! The IRON TROPHY is now open.",
     "Gagn\xE9 ! L'IRON TROPHY est ouvert.", "Gewonnen! Die IRON TROPHY ist offen."},
    {1803, "\xA1Ganado! Los tres son tuyos.", "Won! All three are yours now.", "Gagn\xE9 ! Les trois sont \xE0 toi.",
     "Gewonnen! Alle drei geh\xF6ren dir."},
    {1804, "Campeonato perdido.\nVuelve a intentarlo.", "Championship lost.\nTry it again!",
     "Championnat perdu.\nRetente ta chance !", "Turnier verloren.\nVersuch es noch mal!"},
    {1805, "\xA1" "Grupo nuevo abierto!", "A new track group is open!", "Nouveau groupe ouvert !",
     "Neue Gruppe offen!"},
    // The career's award after the first win of a cup's race, by cup and race.
    {1819, "Copa novato: carrera 1 ganada", "Rookie cup: race 1 won!",
     "Coupe novice : course 1 gagn\xE9" "e !", "Anf\xE4ngerpokal: Rennen 1 gewonnen!"},
    {1820, "Copa novato: carrera 2 ganada", "Rookie cup: race 2 won!",
     "Coupe novice : course 2 gagn\xE9" "e !", "Anf\xE4ngerpokal: Rennen 2 gewonnen!"},
    {1821, "Copa novato: carrera 3 ganada", "Rookie cup: race 3 won!",
     "Coupe novice : course 3 gagn\xE9" "e !", "Anf\xE4ngerpokal: Rennen 3 gewonnen!"},
    {1822, "\xA1" "Copa novato ganada!", "Rookie cup won!",
     "Coupe novice gagn\xE9" "e !", "Anf\xE4ngerpokal gewonnen!"},
    {1827, "Copa bronce: carrera 1 ganada", "Bronze cup: race 1 won!",
     "Coupe bronze : course 1 gagn\xE9" "e !", "Bronzepokal: Rennen 1 gewonnen!"},
    {1828, "Copa bronce: carrera 2 ganada", "Bronze cup: race 2 won!",
     "Coupe bronze : course 2 gagn\xE9" "e !", "Bronzepokal: Rennen 2 gewonnen!"},
    {1829, "Copa bronce: carrera 3 ganada", "Bronze cup: race 3 won!",
     "Coupe bronze : course 3 gagn\xE9" "e !", "Bronzepokal: Rennen 3 gewonnen!"},
    {1830, "\xA1" "Copa bronce ganada!", "Bronze cup won!", "Coupe bronze gagn\xE9" "e !", "Bronzepokal gewonnen!"},
    {1815, "Copa plata: carrera 1 ganada", "Silver cup: race 1 won!",
     "Coupe argent : course 1 gagn\xE9" "e !", "Silberpokal: Rennen 1 gewonnen!"},
    {1816, "Copa plata: carrera 2 ganada", "Silver cup: race 2 won!",
     "Coupe argent : course 2 gagn\xE9" "e !", "Silberpokal: Rennen 2 gewonnen!"},
    {1817, "Copa plata: carrera 3 ganada", "Silver cup: race 3 won!",
     "Coupe argent : course 3 gagn\xE9" "e !", "Silberpokal: Rennen 3 gewonnen!"},
    {1818, "\xA1" "Copa plata ganada!", "Silver cup won!", "Coupe argent gagn\xE9" "e !", "Silberpokal gewonnen!"},
    {1831, "Copa oro: carrera 1 ganada", "Gold cup: race 1 won!",
     "Coupe or : course 1 gagn\xE9" "e !", "Goldpokal: Rennen 1 gewonnen!"},
    {1832, "Copa oro: carrera 2 ganada", "Gold cup: race 2 won!",
     "Coupe or : course 2 gagn\xE9" "e !", "Goldpokal: Rennen 2 gewonnen!"},
    {1833, "Copa oro: carrera 3 ganada", "Gold cup: race 3 won!",
     "Coupe or : course 3 gagn\xE9" "e !", "Goldpokal: Rennen 3 gewonnen!"},
    {1834, "\xA1" "Copa oro ganada!", "Gold cup won!", "Coupe or gagn\xE9" "e !", "Goldpokal gewonnen!"},
    {1823, "Copa platino: carrera 1 ganada", "Platinum cup: race 1 won!",
     "Coupe platine : course 1 gagn\xE9" "e !", "Platinpokal: Rennen 1 gewonnen!"},
    {1824, "Copa platino: carrera 2 ganada", "Platinum cup: race 2 won!",
     "Coupe platine : course 2 gagn\xE9" "e !", "Platinpokal: Rennen 2 gewonnen!"},
    {1825, "Copa platino: carrera 3 ganada", "Platinum cup: race 3 won!",
     "Coupe platine : course 3 gagn\xE9" "e !", "Platinpokal: Rennen 3 gewonnen!"},
    {1826, "\xA1" "Copa platino ganada!", "Platinum cup won!",
     "Coupe platine gagn\xE9" "e !", "Platinpokal gewonnen!"},
    // The career screen's special-race button.
    {2099, "ESPECIAL", "SPECIAL RACE", "COURSE SP\xC9" "CIALE", "SONDERRENNEN"},
    {1854, "Elige una partida guardada.", "Choose a saved career first.", "Choisis une sauvegarde.",
     "Erst einen Spielstand."},
    {2080, "Sin perfil activo.\nVOLVER, JUGAR, TRAYECTORIA.", "No profile is logged in.\nBACK, then PLAY and CAREER.",
     "Aucun profil connect\xE9.\nRETOUR, JOUER, CARRI\xC8RE.", "Kein Profil angemeldet.\nZUR\xDC" "CK, SPIELEN, KARRIERE."},
    // A championship won and not saved: the line under the pop-up's message.
    {SLOT_CHAMPIONSHIP_NOT_WRITTEN, "No se pudo guardar la victoria.", "The win could not be saved.",
     "Victoire non enregistr\xE9" "e.", "Sieg nicht gespeichert."},
    {SLOT_CHAMPIONSHIP_NO_PROFILE, "Sin perfil: no se guarda.", "No profile: the win is not saved.",
     "Aucun profil : victoire non gard\xE9" "e.", "Kein Profil: Sieg nicht gespeichert."},
    {1864, "Fin de la demo.", "The demo is over.", "La d\xE9mo est finie.", "Die Demo ist vorbei."},
    // The panels' own words.
    {123, "Dinero:", "Money:", "Fonds:", "Geld:"},
    {124, "Coche:", "Car:", "Voiture :", "Auto:"},
    // The heading over the category tabs of the car choice, each tab a class
    // with the place of the car in use among the cars owned in it.
    {139, "TUS COCHES", "YOUR CARS", "TES VOITURES", "DEINE AUTOS"},
    {140, "Clase", "Class", "Classe", "Klasse"},
    // The shop's buttons: buy and sell the car on show.
    {610, "COMPRAR", "BUY", "ACHETER", "KAUFEN"},
    {141, "VENDER", "SELL", "VENDRE", "VERKAUFEN"},
    // The labels of the car values in the car choice and the shop.
    {145, "Velocidad", "Top speed", "Vitesse", "Tempo"},
    {142, "Aceleraci\xF3n", "Acceleration", "Acc\xE9l\xE9ration", "Beschleunigung"},
    {609, "Aceleraci\xF3n", "Acceleration", "Acc\xE9l\xE9ration", "Beschleunigung"},
    {143, "Peso", "Weight", "Poids", "Gewicht"},
    {167, "Coches de la clase", "Cars in this class", "Voitures de la classe", "Autos der Klasse"},
    {230, "Precio", "Price", "Prix", "Preis"},
    {233, "Agarre", "Grip", "Adh\xE9rence", "Haftung"},
    {234, "Color", "Colour", "Couleur", "Farbe"},
    {235, "Peso", "Weight", "Poids", "Gewicht"},
    // The career screen's cup rows, in the cups' order.
    {240, "Copa novato:", "Rookie cup:", "Coupe novice :", "Anf\xE4ngerpokal:"},
    {241, "Copa bronce:", "Bronze cup:", "Coupe bronze :", "Bronzepokal:"},
    {242, "Copa plata:", "Silver cup:", "Coupe argent :", "Silberpokal:"},
    {243, "Copa oro:", "Gold cup:", "Coupe or :", "Goldpokal:"},
    {244, "Copa platino:", "Platinum cup:", "Coupe platine :", "Platinpokal:"},
    {292, "Copa final", "Final cup", "Coupe finale", "Endpokal"},
    {724, "Cambio autom\xE1tico", "Automatic gearbox", "Bo\xEEte automatique", "Automatik"},
    {725, "Cambio manual", "Manual gearbox", "Bo\xEEte manuelle", "Schaltgetriebe"},
    {865, "Jugador", "Player", "Joueur", "Spieler"},
    {875, "Carrera", "Race", "Course", "Rennen"},
    {876, "Premio / tasa", "Prize / fee", "Prix / frais", "Preis / Geb\xFChr"},
    {877, "Estado", "Status", "\xC9tat", "Stand"},
    {904, "Copa final", "Final cup", "Coupe finale", "Endpokal"},
    {613, "Vac\xEDo", "Empty slot", "Vide", "Leer"},
    {614, "Guardado:", "Saved:", "Sauv\xE9 :", "Gespeichert:"},
    {926, "Sesiones", "Sessions", "Sessions", "Sitzungen"},
    {928, "Jugadores", "Players in the game", "Joueurs", "Spieler"},
    {929, "Mensajes", "Messages", "Messages", "Nachrichten"},
    {930, "Repeticiones", "Replays", "Ralentis", "Wiederholungen"},
    {931, "Partidas guardadas", "Saved careers", "Sauvegardes", "Spielst\xE4nde"},
    // The hall of fame.
    {736, "TECLAS", "KEYS", "TOUCHES", "TASTEN"},
    {737, "JOYSTICK", "JOYSTICK", "JOYSTICK", "JOYSTICK"},
    {738, "TRAYECTORIA", "CAREER", "CARRI\xC8RE", "KARRIERE"},
    {739, "CAMPEONATOS", "CHAMPIONSHIPS", "CHAMPIONNATS", "TURNIERE"},
    {740, "EN RED", "NETWORK", "R\xC9SEAU", "NETZWERK"},
    {741, "REPETICIONES", "REPLAYS", "RALENTIS", "WIEDERHOLUNG"},
    {933, "Sal\xF3n de la fama", "Hall of fame", "Panth\xE9on", "Ruhmeshalle"},
    // Start-up's message boxes; the free space is followed by its number of
    // MB, which start-up prints in the unit's English letters.
    {17, "Quorvix necesita el soporte gr\xE1" "fico de DirectX 7 o posterior.",
     "Quorvix needs the graphics support of DirectX 7 or newer.",
     "Quorvix a besoin du support graphique de DirectX 7 ou plus r\xE9" "cent.",
     "Quorvix braucht die Grafikunterst\xFCtzung von DirectX 7 oder neuer."},
    {18, "No hay espacio libre suficiente en el disco para ejecutar Quorvix.",
     "There is not enough free disk space to run Quorvix.",
     "Il n'y a pas assez d'espace libre sur le disque pour lancer Quorvix.",
     "Auf dem Datentr\xE4ger ist nicht genug Platz frei, um Quorvix zu starten."},
    {19, "Espacio libre:", "Free space:", "Espace libre :", "Freier Platz:"},
    {20, "Libera al menos 25 MB y vuelve a iniciar el juego.", "Please free at least 25 MB and start the game again.",
     "Lib\xE8re au moins 25 MB et relance le jeu.", "Bitte mindestens 25 MB freigeben und das Spiel neu starten."},
    {21, "No se pudo leer la configuraci\xF3n de pantalla. Vuelve a ejecutar el programa de configuraci\xF3n de v\xED" "deo.",
     "The display configuration could not be read. Run the video set-up program again.",
     "Impossible de lire la configuration d'affichage. Relance le programme de configuration vid\xE9o.",
     "Die Anzeigeeinstellungen konnten nicht gelesen werden. Starte das Video-Setup noch einmal."},
    // The records screens' headings over the track and its best time, and
    // the button that shows another track's.
    {55, "PISTA", "TRACK", "CIRCUIT", "STRECKE"},
    {56, "MEJOR TIEMPO", "BEST TIME", "MEILLEUR TEMPS", "BESTZEIT"},
    {SLOT_BEST_JUMP, "MEJOR SALTO", "BEST JUMP", "MEILLEUR SAUT", "BESTER SPRUNG"},
    {259, "CAMBIAR PISTA", "CHANGE TRACK", "AUTRE CIRCUIT", "STRECKENWAHL"},
    // The network and player set-up panels' labels.
    {71, "Pista:", "Track:", "Circuit :", "Strecke:"},
    {72, "Vueltas:", "Laps:", "Tours :", "Runden:"},
    {120, "Pista:", "Track:", "Circuit :", "Strecke:"},
    {112, "Jugadores humanos:", "Human players:", "Joueurs humains :", "Menschen:"},
    {119, "Dificultad:", "Difficulty:", "Difficult\xE9 :", "Schwierigkeit:"},
    {255, "Grupo:", "Track group:", "Groupe :", "Gruppe:"},
    {303, "Sesi\xF3n:", "Session:", "Session :", "Sitzung:"},
    {304, "Anfitri\xF3n:", "Host:", "H\xF4te :", "Gastgeber:"},
    {305, "Carreras:", "Races:", "Courses :", "Rennen:"},
    // The career: the reward of a cup, and a cup race won on the cup rows
    // (written into rooms of 8).
    {137, "Premio", "Reward", "R\xE9" "compense", "Belohnung"},
    {160, "GANADA", "WON", "GAGN\xC9" "E", "GEWONNEN"},
    // The shop's verdicts on the car on show (written into a room of 24),
    // the line under a locked one, and the sale's question's price.
    {406, "COMPRADO", "OWNED", "ACHET\xC9" "E", "GEKAUFT"},
    {407, "EN VENTA", "FOR SALE", "EN VENTE", "ZU HABEN"},
    {408, "BLOQUEADO", "LOCKED", "BLOQU\xC9" "E", "GESPERRT"},
    {412, "Gana m\xE1s carreras de copa para abrirlo", "Win more cup races to unlock this car",
     "Gagne des courses de coupe pour l'avoir", "Gewinne mehr Pokalrennen f\xFCr dieses Auto"},
    {1012, "Precio de venta: ", "Sale price: ", "Prix de vente : ", "Verkaufspreis: "},
    // The career's awards of the bonus races and of the final cup.
    {1787, "Carrera de bono 1 ganada", "Bonus race 1 won!", "Course bonus 1 gagn\xE9" "e !", "Bonusrennen 1 gewonnen!"},
    {1788, "Carrera de bono 2 ganada", "Bonus race 2 won!", "Course bonus 2 gagn\xE9" "e !", "Bonusrennen 2 gewonnen!"},
    {1789, "Carrera de bono 3 ganada", "Bonus race 3 won!", "Course bonus 3 gagn\xE9" "e !", "Bonusrennen 3 gewonnen!"},
    {1790, "Carrera de bono 4 ganada", "Bonus race 4 won!", "Course bonus 4 gagn\xE9" "e !", "Bonusrennen 4 gewonnen!"},
    // (spanish and french count them in digits: the words run past the
    // pop-up's board)
    {1795, "Copa final: 1 carrera ganada", "Final cup: first race won!",
     "Coupe finale : 1 course gagn\xE9" "e !", "Endpokal: erstes Rennen gewonnen!"},
    {1796, "Copa final: 2 carreras ganadas", "Final cup: two races won!",
     "Coupe finale : 2 courses gagn\xE9" "es !", "Endpokal: zwei Rennen gewonnen!"},
    {1797, "Copa final: 3 carreras ganadas", "Final cup: three races won!",
     "Coupe finale : 3 courses gagn\xE9" "es !", "Endpokal: drei Rennen gewonnen!"},
    {1798, "Copa final: 4 carreras ganadas", "Final cup: four races won!",
     "Coupe finale : 4 courses gagn\xE9" "es !", "Endpokal: vier Rennen gewonnen!"},
};

// The texts a player reads from a race's loading to the standings after it,
// in the same order of languages.  They fit where the race's printer puts
// them; a prompt names the key that ends its screen (Space, by its name in
// the language's key table).
const Translated kRaceTexts[] = {
    // The prompt over the name typed for a replay after a race, its word
    // when the name is taken, and the replay saved (its name follows).
    {28, "Nombre de la repetici\xF3n:", "Name of the replay:", "Nom du ralenti :", "Name der Wiederholung:"},
    {SLOT_REPLAY_NAME_TAKEN, "Ese nombre ya existe: escribe otro.", "That name is taken: type another.",
     "Nom d\xE9j\xE0 pris : tapes-en un autre.", "Name vergeben: bitte einen anderen."},
    {SLOT_REPLAY_SAVED, "Repetici\xF3n guardada como", "Replay saved as", "Ralenti enregistr\xE9 sous",
     "Wiederholung gespeichert als"},
    // The loading screen and the network's waits before and during a race.
    {27, "Esperando a los dem\xE1s jugadores...", "Waiting for the other players...",
     "En attente des autres joueurs...", "Warten auf die anderen Spieler..."},
    {595, "Esperando a un jugador...", "Waiting for a player...",
     "En attente d'un joueur...", "Warten auf einen Spieler..."},
    {22, "Esperando la salida del anfitri\xF3n", "Waiting for the host to start the race",
     "En attente du d\xE9part de l'h\xF4te", "Warten auf den Start des Gastgebers"},
    // The fly-by: its prompt (it waits for Space), the goal and the records.
    {23, "Pulsa ESPACIO para empezar", "Press SPACE to start",
     "Appuie sur ESPACE pour partir", "Zum Starten LEERTASTE dr\xFC" "cken"},
    {1768, "Objetivo:", "Goal:", "Objectif :", "Ziel:"},
    {1769, "Bate la mejor vuelta", "Beat the best lap", "Bats le meilleur tour", "Schlag die beste Runde"},
    {1770, "Gana la carrera", "Win the race", "Gagne la course", "Gewinn das Rennen"},
    {1772, "Tiempo l\xEDmite:", "Time limit:", "Temps limite :", "Zeitlimit:"},
    {1773, "R\xE9" "cord de salto:", "Jump record:", "Record de saut :", "Sprungrekord:"},
    // The count under a career race's records: the races the career has won.
    {428, "Carreras ganadas:", "Races won:", "Courses gagn\xE9" "es :", "Gewonnene Rennen:"},
    {429, "R\xE9" "cord de salto:", "Jump record:", "Record de saut :", "Sprungrekord:"},
    {430, "R\xE9" "cord de vuelta:", "Lap record:", "Record du tour :", "Rundenrekord:"},
    {431, "R\xE9" "cord de carrera:", "Race record:", "Record de course :", "Rennrekord:"},
    // The race's messages: the wrong way, the laps left and the new records.
    {25, "\xA1SENTIDO CONTRARIO!", "WRONG WAY!", "MAUVAIS SENS !", "FALSCHE RICHTUNG!"},
    {1709, "QUEDAN DOS VUELTAS", "TWO LAPS TO GO", "ENCORE DEUX TOURS", "NOCH ZWEI RUNDEN"},
    {1710, "\xA1\xDALTIMA VUELTA!", "LAST LAP!", "DERNIER TOUR !", "LETZTE RUNDE!"},
    {1711, "\xA1R\xC9" "CORD DE VUELTA!", "NEW LAP RECORD!", "RECORD DU TOUR !", "NEUER RUNDENREKORD!"},
    {411, "\xA1R\xC9" "CORD DE CARRERA!", "NEW RACE RECORD!", "RECORD DE COURSE !", "NEUER RENNREKORD!"},
    {16, "\xA1R\xC9" "CORD DE DISTANCIA!", "NEW DISTANCE RECORD!", "RECORD DE DISTANCE !", "NEUER WEITENREKORD!"},
    // The pause menu and the help (the factory keys of player 1).
    {336, "PAUSA", "PAUSE", "PAUSE", "PAUSE"},
    {337, "CONTINUAR", "RESUME", "REPRENDRE", "WEITER"},
    {338, "REINICIAR", "RESTART", "RECOMMENCER", "NEUSTART"},
    {339, "SALIR", "QUIT", "QUITTER", "BEENDEN"},
    {341, "GUARDAR REPETICI\xD3N", "SAVE THIS REPLAY", "SAUVER CE RALENTI", "WIEDERHOLUNG SPEICHERN"},
    {342, "EMPEZAR LA CARRERA", "START THE RACE", "LANCER LA COURSE", "RENNEN STARTEN"},
    {415, "AYUDA", "HELP", "AIDE", "HILFE"},
    {417, "Flecha arriba: acelerar    Flecha abajo: frenar",
     "Up arrow: accelerate    Down arrow: brake",
     "Fl\xE8" "che haut : acc\xE9l\xE9rer    Fl\xE8" "che bas : freiner",
     "Pfeil hoch: Gas geben    Pfeil runter: bremsen"},
    {418, "Flechas izquierda y derecha: girar", "Left and right arrows: steer",
     "Fl\xE8" "ches gauche et droite : diriger", "Pfeile links und rechts: lenken"},
    {419, "Ctrl der.: freno de mano    May\xFAs der.: bocina", "Right Ctrl: handbrake    Right Shift: horn",
     "Ctrl droit : frein \xE0 main    Maj droite : klaxon", "Strg rechts: Handbremse    Umschalt re.: Hupe"},
    {420, "Num 0: turbo    Num + y Num -: marchas (manual)", "Num 0: turbo    Num + and Num -: gears (manual)",
     "Pav\xE9 0 : turbo    Pav\xE9 + et Pav\xE9 - : rapports", "Num 0: Turbo    Num + und Num -: G\xE4nge (manuell)"},
    {421, "Num Intro: c\xE1mara    Num .: mirar atr\xE1s",
     "Num Enter: camera    Num .: look back",
     "Pav\xE9 Entr\xE9" "e : cam\xE9ra    Pav\xE9 . : regarder derri\xE8re",
     "Num Enter: Kamera    Num ,: zur\xFC" "ckblicken"},
    {422, "F2: panel    F3: mapa    F4: nombres", "F2: race panel    F3: map    F4: car names",
     "F2 : panneau    F3 : carte    F4 : noms", "F2: Anzeigen    F3: Karte    F4: Namen"},
    {423, "F8: captura    Insert y Supr: coche de la repetici\xF3n", "F8: screenshot    Insert and Delete: replay car",
     "F8 : capture    Inser et Suppr : voiture du ralenti", "F8: Foto    Einfg und Entf: Auto der Wiederholung"},
    {424, "Esc: men\xFA de pausa", "Escape: pause menu", "\xC9" "chap : menu pause", "Esc: Pausenmen\xFC"},
    {425, "F1: cerrar la ayuda", "F1: close this help", "F1 : fermer l'aide", "F1: Hilfe schlie\xDF" "en"},
    // The banner at a race's end: its titles, the places (framed by the
    // printer's arrowheads) and the lines under them; a championship race's
    // line gives the points the place scores.
    {427, "CARRERA TERMINADA", "RACE OVER", "COURSE FINIE", "RENNEN VORBEI"},
    {1856, "PRUEBA TERMINADA", "EVENT OVER", "\xC9PREUVE FINIE", "WETTBEWERB VORBEI"},
    {1861, "ARENA TERMINADA", "ARENA OVER", "AR\xC8NE FINIE", "ARENA VORBEI"},
    {1862, "SALTO TERMINADO", "JUMP OVER", "SAUT FINI", "SPRUNG VORBEI"},
    {1713, "EN META", "FINISHED", "ARRIV\xC9", "IM ZIEL"},
    {1714, "PRIMERO", "1ST", "PREMIER", "ERSTER"},
    {1715, "SEGUNDO", "2ND", "DEUXI\xC8ME", "ZWEITER"},
    {1716, "TERCERO", "3RD", "TROISI\xC8ME", "DRITTER"},
    {1717, "CUARTO", "4TH", "QUATRI\xC8ME", "VIERTER"},
    {1718, "QUINTO", "5TH", "CINQUI\xC8ME", "F\xDCNFTER"},
    {1719, "SEXTO", "6TH", "SIXI\xC8ME", "SECHSTER"},
    {1720, "S\xC9PTIMO", "7TH", "SEPTI\xC8ME", "SIEBTER"},
    {1721, "OCTAVO", "8TH", "HUITI\xC8ME", "ACHTER"},
    {1846, "\xA1Has ganado la carrera!", "You won the race!",
     "Tu as gagn\xE9 la course !", "Du hast das Rennen gewonnen!"},
    {1701, "Un gran segundo puesto.", "A fine second place.",
     "Une belle deuxi\xE8me place.", "Ein starker zweiter Platz."},
    {1702, "En el podio.", "On the podium.", "Sur le podium.", "Auf dem Podest."},
    {1722, "Esta vez no hay podio.", "Not a podium this time.",
     "Pas de podium cette fois.", "Diesmal kein Podestplatz."},
    {1723, "\xA1Int\xE9ntalo otra vez!", "Try again!", "R\xE9" "essaie !", "Versuch es noch mal!"},
    {1835, "50 puntos", "50 points", "50 points", "50 Punkte"},
    {1836, "30 puntos", "30 points", "30 points", "30 Punkte"},
    {1837, "20 puntos", "20 points", "20 points", "20 Punkte"},
    {1838, "15 puntos", "15 points", "15 points", "15 Punkte"},
    {1839, "10 puntos", "10 points", "10 points", "10 Punkte"},
    {1840, "8 puntos", "8 points", "8 points", "8 Punkte"},
    {1841, "5 puntos", "5 points", "5 points", "5 Punkte"},
    {1842, "Sin puntos", "No points", "Aucun point", "Keine Punkte"},
    {1849, "\xA1Todos los blancos alcanzados!", "Every target hit!",
     "Toutes les cibles touch\xE9" "es !", "Alle Ziele getroffen!"},
    {1707, "Prueba terminada.", "Event over.", "\xC9preuve termin\xE9" "e.", "Wettbewerb beendet."},
    {1852, "\xA1Un salto de r\xE9" "cord!", "A record jump!", "Un saut record !", "Ein Rekordsprung!"},
    {1855, "Prueba fallida.", "Event failed.", "\xC9preuve rat\xE9" "e.", "Nicht geschafft."},
    {1705, "Salto terminado.", "Jump over.", "Saut termin\xE9.", "Sprung beendet."},
    {1843, "\xA1Objetivo cumplido!", "Goal reached!", "Objectif atteint !", "Ziel erreicht!"},
    {1844, "Objetivo fallido.", "Goal missed.", "Objectif manqu\xE9.", "Ziel verfehlt."},
    {1859, "\xA1Has ganado la carrera en red!", "You won the network race!",
     "Tu as gagn\xE9 la course en r\xE9seau !", "Du hast das Netzrennen gewonnen!"},
    // The standings after a championship, split screen or network race: the
    // titles, the mode under them and the prompt (the screen waits for Space).
    {452, "RESULTADOS", "RACE RESULTS", "R\xC9SULTATS", "RENNERGEBNIS"},
    {456, "CLASIFICACI\xD3N", "STANDINGS", "CLASSEMENT", "GESAMTWERTUNG"},
    {453, "Pantalla partida", "Split screen", "\xC9" "cran partag\xE9", "Geteilter Bildschirm"},
    {454, "Partida en red", "Network game", "Partie en r\xE9seau", "Netzwerkspiel"},
    {455, "Campeonato", "Championship", "Championnat", "Turnier"},
    {24, "Pulsa ESPACIO para continuar", "Press SPACE to continue",
     "Appuie sur ESPACE pour continuer", "Weiter mit der LEERTASTE"},
    // The message console of a network race and the lobby's log (a player's
    // name comes first).
    {597, "se ha unido a la partida.", "has joined the game.", "a rejoint la partie.", "ist dem Spiel beigetreten."},
    {598, "ha dejado la partida.", "has left the game.", "a quitt\xE9 la partie.", "hat das Spiel verlassen."},
    {599, "Se perdi\xF3 la sesi\xF3n de red.", "The network session was lost.",
     "La session r\xE9seau est perdue.", "Die Netzwerksitzung ist verloren."},
    {600, "La carrera sigue contra el ordenador.", "The race goes on against the computer.",
     "La course continue contre l'ordinateur.", "Das Rennen geht gegen den Computer weiter."},
    {601, "ha pausado la carrera.", "paused the race.", "a mis la course en pause.", "hat das Rennen angehalten."},
    {602, "ha reanudado la carrera.", "resumed the race.", "a relanc\xE9 la course.", "hat das Rennen fortgesetzt."},
    {603, "ha dejado la carrera.", "has left the race.", "a quitt\xE9 la course.", "hat das Rennen verlassen."},
    {1016, "La carrera empieza en cuatro segundos.", "The race starts in four seconds.",
     "La course part dans quatre secondes.", "Das Rennen startet in vier Sekunden."},
    {1017, "La sesi\xF3n no admite m\xE1s jugadores.", "The session is closed to new players.",
     "La session est ferm\xE9" "e aux nouveaux joueurs.", "Die Sitzung nimmt keine neuen Spieler auf."},
};

}  // namespace

// Every text of the language; the texts not translated yet are English.
std::map<int, std::string> MkLanguageTexts(int language) {
    std::map<int, std::string> texts = MkEnglishTexts();
    for (const Translated& t : kTranslated)
        texts[t.slot] = InLanguage(t, language);
    for (const Translated& t : kRaceTexts)
        texts[t.slot] = InLanguage(t, language);
    for (int i = 0; i < 61; i++)
        texts[501 + i] = InLanguage(kKeyNames[i], language);
    for (int i = 0; i < 16; i++)
        texts[563 + i] = InLanguage(kJoystickNames[i], language);
    PutChampionshipAndCarTexts(texts, language);
    PutCreditsHeadings(texts, language);
    // The room the controls screen writes the force feedback's level into
    // holds the level's word of the language ("Off" first), in its length.
    texts[395] = texts[392];
    texts[395].resize(8, ' ');
    if (!MkMarkHotKeys(texts))
        texts.clear();   // no letters for every label: the file is refused
    return texts;
}
