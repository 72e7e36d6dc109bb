#pragma once

class QObject;
class QWidget;

// Makes `filter` see the events of `window` and of every control it holds now, before they do:
// the window's own keyboard rules.
void filterWindowEvents(QWidget& window, QObject& filter);
