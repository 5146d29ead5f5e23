#pragma once

#include <QDialog>

// "Keyboard shortcuts": the keys of the home shell and what each does, in a read-only table.
class KeyboardShortcutsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit KeyboardShortcutsDialog(QWidget* parent);
};
