/*
 * Holds the furnishing of the six rooms as constant tables and hands them out by reference. One
 * table lists the rooms in unlock order, each with its bare-shell colours, window and item
 * placements; a second lists the pieces of the old look. Callers walk a room's items, or look one
 * item up by its full name, and the names are what link a placement to the item, style and marker
 * tables. Both tables are filled during static initialisation, so they must not be read from
 * another source file's static initialiser. Nothing changes them afterwards, so references and
 * pointers into them stay good for the whole run.
 */
#include "home/rooms/room_layouts.h"

namespace home {

namespace {

using F = art::Furniture;

// Glyphs of the colour emoji font.
constexpr char32_t kSofa = 0x1F6CB, kBed = 0x1F6CF, kChair = 0x1FA91, kSeat = 0x1F4BA, kFrame = 0x1F5BC,
                   kPlant = 0x1FAB4, kBulb = 0x1F4A1, kLantern = 0x1F3EE, kCandle = 0x1F56F,
                   kDiya = 0x1FA94, kBooks = 0x1F4DA, kOpenBook = 0x1F4D6, kRedBook = 0x1F4D5, kTeddy = 0x1F9F8,
                   kNestingDoll = 0x1FA86, kDolls = 0x1F38E, kPan = 0x1F373, kTeapot = 0x1FAD6, kCake = 0x1F370,
                   kCoffee = 0x2615, kSalt = 0x1F9C2, kBowl = 0x1F963, kBone = 0x1F9B4, kPiano = 0x1F3B9,
                   kLadder = 0x1FA9C, kRadio = 0x1F4FB, kCoat = 0x1F9E5, kHandbag = 0x1F45C, kDog = 0x1F415,
                   kMirror = 0x1FA9E, kMoai = 0x1F5FF, kAmphora = 0x1F3FA, kUrn = 0x26B1, kBouquet = 0x1F490,
                   kSunflower = 0x1F33B, kTulip = 0x1F337, kRose = 0x1F339, kCactus = 0x1F335, kPalm = 0x1F334,
                   kMountains = 0x1F304, kMoonView = 0x1F391, kHat = 0x1F452, kTopHat = 0x1F3A9, kCap = 0x1F9E2,
                   kPancakes = 0x1F95E, kCroissant = 0x1F950, kMantelClock = 0x1F570, kAlarm = 0x23F0,
                   kTimer = 0x23F2, kTv = 0x1F4FA, kBox = 0x1F4E6, kWeb = 0x1F578, kBin = 0x1F5D1, kPaper = 0x1F4F0;

// The position in a set is the look number, so reordering a set changes which picture a look
// shows: here look 0 is the bulb, look 1 the lantern and look 2 the diya. The ceiling lights of
// the L_, B_, KR_ and R_ rooms share this set.
constexpr art::Glyphs kLamps{kBulb, kLantern, kDiya};
// Differs from the ceiling set only in look 0, a candle instead of a bulb.
constexpr art::Glyphs kNightLamps{kCandle, kLantern, kDiya};
// Used by KR_TableTop. R_TableTop spells out its own set because its third look is a rose, not a
// sunflower.
constexpr art::Glyphs kVases{kBouquet, kTulip, kSunflower};
// Shared by KR_FlowerPot and S_Planet, so a change here alters both rooms.
constexpr art::Glyphs kPots{kPlant, kCactus, kPalm};
// Shared by KR_Doll and R_Doll, so a change here alters both rooms.
constexpr art::Glyphs kDollSet{kTeddy, kNestingDoll, kDolls};
// Only KR_Picture varies its glyph by look; B_Pictures and S_Pic list just the frame.
constexpr art::Glyphs kPictures{kFrame, kMountains, kMoonView};

// Turns 0 to 255 channels into the engine's 0 to 1 floats with full alpha, for example 196 becomes
// about 0.769. The float divisor matters, since an integer one would cut every channel below 255
// to 0. Nothing is clamped, so arguments must already be in range.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Item names must start with the room's prefix, or the room builder will not offer them, and must
// be unique over all rooms, because a lookup stops at the first match. Rows need not be in layer
// order: the users sort by layer with a stable sort, so row order only decides between items of
// one layer. A window's curtain is centred 10 units above it and is larger: L_ has a 300 x 380
// window at y 340 and a 460 x 470 curtain at y 350. B_ has no bare window, so its window fields
// stay empty. Glyphs that are not listed are zero.
const std::vector<RoomLayout> kRooms = {
    {"L_", "اتاق نشیمن", Rgb(196, 188, 176), Rgb(150, 138, 124), true, {60, 340}, {300, 380},
     {
         {"L_Floor", F::Floor, kFloorAt, kFloorSize, 1},
         {"L_Wall", F::Wall, kWallAt, kWallSize, 0},
         {"L_Fireplace", F::Fireplace, {-330, -90}, {300, 320}, 2},
         {"L_Library", F::Shelves, {390, 40}, {260, 580}, 2, {kBooks}},
         {"L_Carpet1", F::Rug, {-130, -490}, {720, 260}, 3},
         {"L_Sofa", F::Glyph, {-130, -330}, {440, 330}, 5, {kSofa}},
         {"L_SofaTable", F::Table, {-130, -550}, {280, 130}, 6},
         {"L_SofaConsule", F::Cabinet, {60, -170}, {320, 150}, 4},
         {"L_Curtain", F::Curtain, {60, 350}, {460, 470}, 2},
         {"L_Carpet2", F::Rug, {300, -730}, {440, 180}, 3},
         {"L_CurtainLamps", F::Glyph, {-450, -260}, {140, 260}, 5, {kLantern, kBulb, kDiya}},
         {"L_Sofa2", F::Glyph, {330, -490}, {260, 240}, 5, {kSofa}},
         {"L_LittleTable", F::Table, {410, -350}, {150, 120}, 4},
         {"L_Piano", F::Glyph, {-380, -700}, {260, 200}, 6, {kPiano}},
         {"L_Chair", F::Glyph, {110, -690}, {180, 220}, 6, {kChair, kChair, kSeat}},
         {"L_Ladder", F::Glyph, {235, -60}, {130, 380}, 4, {kLadder}},
         {"L_Chandlier", F::Glyph, {-330, 515}, {200, 200}, 8, kLamps},
         {"L_TeaBooks", F::Pair, {-130, -505}, {130, 80}, 7, {kBooks, kCoffee}},
         {"L_Gramaphone", F::Glyph, {120, -40}, {110, 110}, 7, {kRadio}},
         {"L_Candle", F::Glyph, {-330, 115}, {70, 90}, 7, {kCandle}},
     }},
    {"K_", "آشپزخانه", Rgb(200, 196, 186), Rgb(160, 156, 148), true, {300, 390}, {260, 300},
     {
         {"K_Wall", F::Wall, kWallAt, kWallSize, 0},
         {"K_FloorHalf", F::FloorPatch, {-250, -690}, {560, 380}, 2},
         {"K_Floor", F::Floor, kFloorAt, kFloorSize, 1},
         {"K_Cabinets", F::Cabinet, {-230, 380}, {560, 220}, 2},
         {"K_Countertop", F::Counter, {-230, -110}, {560, 280}, 4},
         {"K_Bench", F::Counter, {230, -490}, {440, 230}, 5},
         {"K_Fridge", F::Cabinet, {435, 20}, {180, 540}, 4},
         {"K_Oven", F::Glyph, {-330, 75}, {120, 110}, 7, {kPan}},
         {"K_Curtain", F::Curtain, {300, 400}, {380, 380}, 2},
         {"K_Stools", F::Glyph, {150, -660}, {150, 190}, 6, {kChair, kChair, kSeat}},
         {"K_Utensils", F::Cabinet, {-30, 75}, {150, 100}, 7},
         {"K_Accessories_1", F::Glyph, {-180, 55}, {70, 70}, 7, {kCoffee}},
         {"K_SpiceJars", F::Glyph, {-470, 50}, {60, 70}, 7, {kSalt}},
         {"K_Lamp", F::Glyph, {80, 535}, {120, 160}, 8, {kBulb}},
         {"K_Accessories_2", F::Glyph, {330, -335}, {80, 80}, 7, {kBowl}},
         {"K_DogBowl", F::Pair, {-470, -760}, {160, 80}, 6, {kBowl, kBone}},
         {"K_Carpet", F::Rug, {-250, -670}, {420, 160}, 3},
         {"K_Table", F::Table, {-250, -590}, {300, 150}, 5},
         {"K_Chairs", F::Glyph, {-430, -570}, {150, 200}, 5, {kChair, kChair, kSeat}},
         {"K_Tableware", F::Pair, {-250, -505}, {130, 80}, 7, {kTeapot, kCake}},
     }},
    {"B_", "اتاق خواب", Rgb(192, 186, 190), Rgb(146, 136, 132), false, {}, {},
     {
         {"B_Floor", F::Floor, kFloorAt, kFloorSize, 1},
         {"B_Wall", F::Wall, kWallAt, kWallSize, 0},
         {"B_BayWindow", F::Window, {130, 410}, {380, 400}, 2},
         {"B_Wardrobe", F::Cabinet, {-400, 60}, {260, 620}, 2},
         {"B_Carpet_1", F::Rug, {-60, -500}, {700, 280}, 3},
         {"B_Bed", F::Glyph, {-60, -300}, {520, 470}, 5, {kBed}},
         {"B_Bedstool", F::Cabinet, {-370, -240}, {130, 120}, 4},
         {"B_MakeupTable", F::Table, {430, -170}, {200, 170}, 4},
         {"B_Chair", F::Glyph, {430, -260}, {130, 170}, 5, {kChair, kChair, kSeat}},
         {"B_Carpet_2", F::Rug, {350, -750}, {380, 150}, 3},
         {"B_Beanbag", F::Cushion, {-390, -690}, {200, 170}, 6},
         {"B_Nightstands", F::Table, {250, -240}, {130, 120}, 4},
         {"B_EndTable", F::Table, {-90, -730}, {200, 110}, 6},
         {"B_Pictures", F::Glyph, {-150, 210}, {180, 150}, 2, {kFrame}},
         {"B_DogBed", F::Cushion, {380, -690}, {200, 150}, 6, {kDog}},
         {"B_Hanger", F::Glyph, {-230, -80}, {110, 150}, 4, {kCoat}},
         {"B_Accessories", F::Glyph, {430, -45}, {80, 80}, 7, {kHandbag}},
         {"B_Clock", F::Glyph, {400, 260}, {120, 120}, 2, {kMantelClock, kAlarm, kTimer}},
         {"B_Chandelier", F::Glyph, {-150, 520}, {190, 190}, 8, kLamps},
         {"B_Lamps", F::Glyph, {250, -210}, {80, 100}, 7, kNightLamps},
     }},
    {"KR_", "اتاق کودک", Rgb(200, 192, 180), Rgb(152, 142, 128), true, {60, 390}, {280, 320},
     {
         {"KR_Floor", F::Floor, kFloorAt, kFloorSize, 1},
         {"KR_Wall", F::Wall, kWallAt, kWallSize, 0},
         {"KR_Carpet1", F::Rug, {-150, -530}, {600, 240}, 3},
         {"KR_Chair", F::Glyph, {130, -490}, {140, 180}, 5, {kChair, kChair, kSeat}},
         {"KR_Table", F::Table, {300, -400}, {240, 150}, 4},
         {"KR_TableTop", F::Glyph, {300, -285}, {80, 90}, 7, kVases},
         {"KR_Carpet2", F::Rug, {300, -730}, {360, 150}, 3},
         {"KR_Picture", F::Glyph, {-350, 280}, {200, 160}, 2, kPictures},
         {"KR_Cabinet", F::Cabinet, {430, -70}, {200, 360}, 2},
         {"KR_Curtain", F::Curtain, {60, 400}, {400, 420}, 2},
         {"KR_FlowerPot", F::Glyph, {-470, -230}, {120, 170}, 5, kPots},
         {"KR_Bed", F::Glyph, {-220, -330}, {440, 400}, 4, {kBed}},
         {"KR_BedTop", F::Cushion, {-300, -260}, {150, 100}, 5},
         {"KR_Hat", F::Glyph, {-470, 60}, {100, 90}, 2, {kHat, kTopHat, kCap}},
         {"KR_UnderBed", F::Cabinet, {60, -230}, {120, 110}, 4},
         {"KR_Chandlier", F::Glyph, {-300, 520}, {190, 190}, 8, kLamps},
         {"KR_BreakFast", F::Glyph, {60, -205}, {80, 80}, 7, {kPancakes, kPan, kCroissant}},
         {"KR_Book", F::Glyph, {430, 150}, {90, 90}, 7, {kBooks, kOpenBook, kRedBook}},
         {"KR_Doll", F::Glyph, {-60, -670}, {160, 160}, 6, kDollSet},
     }},
    {"R_", "اتاق پذیرایی", Rgb(194, 190, 182), Rgb(148, 140, 130), true, {200, 390}, {260, 320},
     {
         {"R_Floor", F::Floor, kFloorAt, kFloorSize, 1},
         {"R_Wall", F::Wall, kWallAt, kWallSize, 0},
         {"R_Cabinet", F::Cabinet, {420, -80}, {220, 340}, 2},
         {"R_Fire", F::Fireplace, {-300, -80}, {320, 340}, 2},
         {"R_Carpet", F::Rug, {0, -520}, {760, 270}, 3},
         {"R_Statue", F::Glyph, {-505, -160}, {90, 180}, 4, {kMoai, kAmphora, kUrn}},
         {"R_Mirror", F::Glyph, {-300, 330}, {200, 240}, 2, {kMirror}},
         {"R_Curtain", F::Curtain, {200, 400}, {380, 420}, 2},
         {"R_FireTop", F::Glyph, {-300, 135}, {80, 100}, 7, {kCandle, kAmphora, kUrn}},
         {"R_Sofa", F::Glyph, {0, -350}, {440, 320}, 5, {kSofa}},
         {"R_Sofa2", F::Glyph, {-380, -530}, {240, 220}, 6, {kSofa}},
         {"R_Table", F::Table, {0, -570}, {300, 140}, 6},
         {"R_TableTop", F::Glyph, {0, -490}, {80, 90}, 7, {kBouquet, kTulip, kRose}},
         {"R_LittleTable", F::Table, {420, -350}, {150, 120}, 4},
         {"R_Sofa3", F::Glyph, {380, -580}, {200, 230}, 6, {kChair, kSeat, kChair}},
         {"R_TableTop2", F::Glyph, {420, -270}, {70, 80}, 7, {kCoffee, kBooks, kCandle}},
         {"R_Doll", F::Glyph, {480, 135}, {90, 100}, 7, kDollSet},
         {"R_Chandlier", F::Glyph, {-300, 515}, {200, 200}, 8, kLamps},
     }},
    {"S_", "سالن مهمان", Rgb(198, 194, 188), Rgb(150, 144, 136), true, {150, 380}, {300, 340},
     {
         {"S_Wall", F::Wall, kWallAt, kWallSize, 0},
         {"S_Floor", F::Floor, kFloorAt, kFloorSize, 1},
         {"S_T_Sofa", F::Glyph, {0, -310}, {480, 330}, 5, {kSofa}},
         {"S_Dv", F::Cabinet, {420, -60}, {220, 380}, 2},
         {"S_Carpet", F::Rug, {0, -530}, {780, 280}, 3},
         {"S_R_Sofa", F::Glyph, {400, -530}, {260, 230}, 6, {kSofa}},
         {"S_L_Sofa", F::Glyph, {-400, -530}, {260, 230}, 6, {kSofa}},
         {"S_Mid_Table", F::Table, {0, -570}, {300, 140}, 6},
         {"S_Planet", F::Glyph, {-470, -190}, {130, 190}, 4, kPots},
         {"S_OnTable", F::Glyph, {0, -495}, {80, 80}, 7, {kBouquet, kCoffee, kCake}},
         {"S_SmallTable", F::Table, {-330, -230}, {130, 110}, 4},
         {"S_Pic", F::Glyph, {-250, 330}, {220, 180}, 2, {kFrame}},
         {"S_Carpet_Min", F::Rug, {0, -810}, {300, 110}, 3},
         {"S_LeftTable", F::Table, {330, -250}, {130, 110}, 4},
         {"S_Lamp", F::Glyph, {-220, 525}, {130, 180}, 8, {kBulb}},
     }},
};

// Pieces of the single "OldTheme" item, kept apart from the room items so that they are neither
// counted nor found one by one. The first entry also serves as the picture for that item's icon,
// so the table must not be empty and its order matters. Only glyph 0 is needed, as the pieces are
// drawn with look 0. Layer 9 does not order them in the room, where they are created after the
// furniture; in the icon it falls outside the shadow-casting layers 4 to 6.
const std::vector<Placement> kOldTheme = {
    {"Box1", F::Glyph, {-400, -640}, {170, 170}, 9, {kBox}},
    {"Box2", F::Glyph, {-270, -720}, {120, 120}, 9, {kBox}},
    {"Web1", F::Glyph, {-460, 800}, {190, 190}, 9, {kWeb}},
    {"Web2", F::Glyph, {460, 820}, {160, 160}, 9, {kWeb}},
    {"Paper", F::Glyph, {230, -740}, {150, 110}, 9, {kPaper}},
    {"Bin", F::Glyph, {440, -600}, {140, 160}, 9, {kBin}},
    {"Box3", F::Glyph, {60, -420}, {150, 150}, 9, {kBox}},
};

}  // namespace

// Returns the table itself, not a copy. The room templates keep references to its entries and use
// them later, when a room is built, so the entries must never move.
const std::vector<RoomLayout>& RoomLayouts() { return kRooms; }
// The room builder reads these only for the first room, where together they make up one extra
// item.
const std::vector<Placement>& OldThemePieces() { return kOldTheme; }

// Scans the rooms in unlock order and compares whole names by content, so "R_Sofa" does not match
// "R_Sofa2". The result points into the constant table and needs no freeing.
const Placement* FindPlacement(std::string_view name) {
  // A linear scan is enough for a table of this size; the icon lists that call it for many names
  // do so once and keep their results.
  for (const RoomLayout& room : kRooms)
    for (const Placement& p : room.items)
      if (name == p.name) return &p;
  // Reached for "OldTheme" and for the names of its pieces, which are not in this table, so
  // callers must handle null.
  return nullptr;
}

}  // namespace home
