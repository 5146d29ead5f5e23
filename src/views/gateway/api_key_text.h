#pragma once

#include <QLabel>

// An API key shown as selectable monospaced text on a light grey box.
class ApiKeyText : public QLabel
{
    Q_OBJECT
public:
    explicit ApiKeyText(const QString& key, QWidget* parent = nullptr);
};
