#pragma once
// The small pictures of the main window's tool buttons, drawn in code.
#include <QIcon>

QIcon ExafsPicture();  // a damped wave: the EXAFS window
QIcon QuitPicture();   // an open door with an arrow
QIcon OpenPicture();   // an opening folder
QIcon SavePicture();   // a diskette
