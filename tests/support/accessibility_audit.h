#pragma once

#include <QStringList>

class QWidget;

// The visible controls under root (buttons, icon buttons, fields, lists, menu entries) that assistive
// technology would find without a name, described as "Class objectName".
QStringList controlsWithoutAccessibleName(const QWidget* root);
