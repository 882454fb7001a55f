#pragma once

enum class TCursor { crDefault, crHandPoint, crHourGlass };

const char* CursorName(TCursor c); // "default", "hand", "hourglass"
