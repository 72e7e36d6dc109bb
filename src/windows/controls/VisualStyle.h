#pragma once

class QApplication;

// The program's flat blue look: the Fusion style under the team's style sheet, Arial text.
void applyVisualStyle(QApplication& app);
