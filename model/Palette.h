// The 13 fixed colours. Records refer to them; colours are told apart by address.
#pragma once

extern const float RED[3];
extern const float REDS[3];
extern const float GREEN[3];
extern const float GREENS[3];
extern const float BLUE[3];
extern const float BLUES[3];
extern const float YELLOW[3];
extern const float YELLOWS[3];
extern const float PURPLE[3];
extern const float PURPLES[3];
extern const float CYAN[3];
extern const float CYANS[3];
extern const float BLACK[3];

// The colour that a code of the position file stands for (position_file::Code: 1 RED,
// 2 REDS, ... 13 BLACK), null for any other byte.
const float* PaletteColour(int code);
