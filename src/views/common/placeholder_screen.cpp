/*
 * Builds a centred "<title> — coming soon" label between two stretches. When withBack is set, it
 * adds a "Back" button that pops the Navigator found for this widget.
 */
#include "views/common/placeholder_screen.h"

#include "core/navigator.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& title, QWidget* parent, bool withBack) : QWidget(parent)
{
    setObjectName(QStringLiteral("placeholderScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* label = new QLabel(title + QStringLiteral(" — coming soon"), this);
    // Plain text keeps a title containing "<" from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 18px; color: @blueGrey;")));
    layout->addWidget(label);
    if (withBack) {
        auto* back = new QPushButton(QStringLiteral("Back"), this);
        back->setAccessibleName(QStringLiteral("Back"));
        connect(back, &QPushButton::clicked, this, [this] {
            // When Navigator::of returns null, the click does nothing.
            if (auto* nav = Navigator::of(this))
                nav->pop();
        });
        layout->addWidget(back, 0, Qt::AlignCenter);
    }
    layout->addStretch();
}
