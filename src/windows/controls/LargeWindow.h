#pragma once

#include <QSize>

class QDialog;

// A window with a frame of its own, so that it can be made larger or maximised for long texts:
// its design size is its least, and it opens over most of the screen (85 % × 80 %, at most
// 1200 × 720), for them to be read at once.
void openOverMostOfTheScreen(QDialog& window, QSize design, QSize screen);
