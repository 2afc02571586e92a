// Every picture the game uses, each drawn by one function.
#pragma once

#include <string>

#include "Canvas.h"
#include "PngFile.h"

namespace assetgen {

// Backdrops, 640 x 480.
Image roofPicture();
Image wallPicture(int frame);  // 0 or 1: the facade a few pixels apart
// With `detailed` false the snow is smooth, for the compact built-in copy.
Image streetPicture(bool detailed);

// Sprites on magenta.
Image bodySprite(int widthPx, int heightPx, Point offset);           // 153 x 169 in the files
Image legSprite(int step, int widthPx, int heightPx, double scale);  // 63 x 65 in the files

// Prompts, 145 x 129 on magenta.
Image spacePrompt();
Image jumpPrompt();

// The task-bar icon: a red star, 32 x 32, at most 16 colours.
Image starIcon();
// The same star for the desktop's menus, sizePx square, smooth, on transparency.
RgbaImage starIconRgba(int sizePx);
// The same star for a launcher that cuts icons to its own shape (a web app's
// maskable icon): smaller, in the middle, on `background` to the edges.
RgbaImage starIconMaskable(int sizePx, Rgb background);
// The same star as a scalable SVG document, 32 x 32 units.
std::string starIconSvg();

}  // namespace assetgen
