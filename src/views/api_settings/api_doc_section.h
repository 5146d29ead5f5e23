#pragma once

#include <QWidget>

// A titled value of the API documentation page: a bold title over a full-width dark box of selectable code.
class ApiDocSection : public QWidget
{
    Q_OBJECT
public:
    ApiDocSection(const QString& title, const QString& value, QWidget* parent = nullptr);
};
