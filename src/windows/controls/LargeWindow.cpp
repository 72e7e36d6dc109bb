#include "windows/controls/LargeWindow.h"

#include <QDialog>
#include <algorithm>

// The design size is the minimum.
void openOverMostOfTheScreen(QDialog& window, QSize design, QSize screen)
{
    window.setMinimumSize(design);
    // On a 1920 × 1080 screen: 1632 becomes 1200 and 864 becomes 720.
    window.resize(std::clamp(screen.width() * 85 / 100, design.width(), 1200),
                  std::clamp(screen.height() * 80 / 100, design.height(), 720));
    window.setSizeGripEnabled(true);
}
