#pragma once

class QWidget;

// Brings a top-level window forward: shown, restored from minimised, raised and given the focus.
void raiseWindow(QWidget* window);
