/*
 * Holds the default look as plain data: the scheme table, a writable palette that starts as its
 * row 4, and the default flag words.
 */
#include "toolkit/windows/look_and_feel.h"

#include "toolkit/windows/window.h"

namespace {

constexpr int16_t kShadowSide = 0x0004;

}  // namespace

constexpr uint8_t colorSchemes[8][5] = {
    {0x17, 0x1E, 0x3E, 0x5E, 0x1B}, {0x31, 0x30, 0x31, 0x63, 0x70}, {0x4C, 0x40, 0x4E, 0x74, 0x4E},
    {0x70, 0x70, 0x70, 0x0F, 0x70}, {0x07, 0x0F, 0x0F, 0x70, 0x70}, {0x4F, 0x4F, 0x40, 0x04, 0x40},
    {0x2F, 0x2F, 0x2E, 0x70, 0x2D}, {0xB8, 0x30, 0x31, 0x63, 0x70},
};

// Constant-initialized, so they hold their values before any other static object is made.
uint8_t appPalette[5] = {colorSchemes[4][0], colorSchemes[4][1], colorSchemes[4][2], colorSchemes[4][3],
                         colorSchemes[4][4]};
int16_t shadowSide = kShadowSide;
// The sum acts as a bitwise or because the shadow bit is not among the others: 0x04 + 0xC3 = 0xC7.
int16_t windowFlags = kShadowSide + (SAVE_UNDER | CLOSE_BOX | OUTLINE_DRAG | HIGHLIGHT_ACTIVE);
int16_t controlFlags = kShadowSide + (SAVE_UNDER | HIGHLIGHT_ACTIVE);
