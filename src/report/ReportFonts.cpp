#include "ReportFonts.h"

namespace {

constexpr double mmPerPoint = 25.4 / 72;

} // namespace

QFont layoutFont(const ReportFont& font)
{
    QFont qfont(font.family);
    qfont.setPixelSize(qRound(font.points * mmPerPoint * fontUnitsPerMm));
    qfont.setBold(font.bold);
    return qfont;
}
