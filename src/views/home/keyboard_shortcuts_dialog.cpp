/*
 * Builds a read-only dialog that deletes itself on close. It lists every ScreenShortcuts entry as
 * a Keys/Action row, with a title above and a Close button that accepts the dialog.
 */
#include "views/home/keyboard_shortcuts_dialog.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/screen_shortcuts.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

KeyboardShortcutsDialog::KeyboardShortcutsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("keyboardShortcutsDialog"));
    setWindowTitle(QStringLiteral("Keyboard shortcuts"));
    // The dialog deletes itself once closed, so whoever opens it must not use the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* title = new QLabel(QStringLiteral("Keyboard shortcuts"), this);
    title->setTextFormat(Qt::PlainText);
    ButtonStyle::makeDialogTitle(title);

    const QList<ScreenShortcuts::Entry> entries = ScreenShortcuts::all();
    // One row per entry, in the order ScreenShortcuts::all() returns them, and two columns for the
    // keys and the action.
    auto* table = new QTableWidget(int(entries.size()), 2, this);
    table->setObjectName(QStringLiteral("shortcutsTable"));
    table->setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    table->setHorizontalHeaderLabels({QStringLiteral("Keys"), QStringLiteral("Action")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the Close button instead of stepping from cell to cell.
    table->setTabKeyNavigation(false);
    for (int row = 0; row < entries.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(entries[row].keys));
        table->setItem(row, 1, new QTableWidgetItem(entries[row].action));
    }
    // The columns first take their content widths, then the last one stretches over what is left
    // of the table's width.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumWidth(520);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    ButtonStyle::makeDark(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(table);
    layout->addWidget(close, 0, Qt::AlignRight);
    DialogKeys::install(this, close);
}
