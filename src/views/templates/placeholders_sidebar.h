#pragma once

#include <QStringList>
#include <QWidget>

// The e-mail editor's right column, 300 wide with a border on its left: "Placeholders", one outlined
// monospace button per placeholder (a press asks to insert it), and a "Tips" box.
class PlaceholdersSidebar : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholdersSidebar(const QStringList& placeholders, QWidget* parent = nullptr);

    static constexpr int kWidth = 300;

signals:
    void insertRequested(const QString& placeholder);

private:
    QWidget* buildTips();
};
