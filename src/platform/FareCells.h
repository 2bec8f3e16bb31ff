#pragma once

// The board's fare cells Degit(1)..Degit(30), in three rows of ten, each
// with its ticket-number label above it. Everything that counts the cells
// (the board, the session, the settings file's cell formats, the route
// check) counts them here.
inline constexpr int kCellCount = 30;
