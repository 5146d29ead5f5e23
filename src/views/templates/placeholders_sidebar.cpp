/*
 * Builds a fixed-width column that scrolls vertically. It holds a heading, a hint line, one button
 * per given placeholder emitting insertRequested with it, then the tips box and a stretch.
 * Everything is laid out in a content widget that is handed to the scroll area last. The list
 * comes from the caller, so the buttons follow its order and a duplicate string gives a duplicate
 * button.
 */
#include "views/templates/placeholders_sidebar.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PlaceholdersSidebar::PlaceholdersSidebar(const QStringList& placeholders, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("placeholdersSidebar"));
    setFixedWidth(kWidth);
    // A plain QWidget subclass paints its style-sheet background only with this attribute. Without
    // it, the white background and left border would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(
        QStringLiteral("#placeholdersSidebar { background: white; border-left: 1px solid @border; }")));
    auto* outer = new QVBoxLayout(this);
    // The one-pixel left margin keeps the scroll area from covering the left border drawn by the
    // style sheet.
    outer->setContentsMargins(1, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The content widget is resized to the viewport width. With the horizontal bar off, the column
    // can only scroll vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the controls inside take the focus
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("placeholdersContent"));
    // Selected by object name, so the white background does not cascade to the buttons and labels
    // inside.
    content->setStyleSheet(QStringLiteral("#placeholdersContent { background: white; }"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);

    auto* heading = new QLabel(QStringLiteral("Placeholders"), content);
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 18px; font-weight: bold; color: @text;")));
    layout->addWidget(heading);
    auto* line = new QLabel(QStringLiteral("Click to insert into email"), content);
    line->setTextFormat(Qt::PlainText);
    line->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @mutedText;")));
    layout->addWidget(line);
    layout->addSpacing(8);

    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(10);
    for (const QString& placeholder : placeholders) {
        auto* button = new QPushButton(placeholder, content);
        button->setObjectName(QStringLiteral("placeholderButton"));
        button->setFont(mono);
        // Keeps a focused placeholder button from becoming the default button of the dialog the
        // sidebar sits in.
        button->setAutoDefault(false);
        button->setAccessibleName(placeholder);
        button->setToolTip(QStringLiteral("Insert %1").arg(placeholder));
        button->setStyleSheet(Palette::sheet(QStringLiteral(
            "QPushButton { background: white; color: @darkBlue; border: 1px solid @lightBlueBorder;"
            " border-radius: 6px; padding: 8px 12px; text-align: left; }"
            "QPushButton:hover { background: @lightBlue; }"
            "QPushButton:focus { outline: none; border: 2px solid @focusRing; padding: 7px 11px; }")));
        connect(button, &QPushButton::clicked, this,
                [this, placeholder] { emit insertRequested(placeholder); });
        layout->addWidget(button);
    }
    layout->addSpacing(16);
    // buildTips parents the box to the sidebar; adding it to this layout reparents it into the
    // content widget.
    layout->addWidget(buildTips());
    layout->addStretch();
    // Done after every child is in the layout, so the scroll area receives the finished content.
    scroll->setWidget(content);
}

QWidget* PlaceholdersSidebar::buildTips()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("tipsBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The #tipsBox rule paints only because WA_StyledBackground is set on the box just above.
    box->setStyleSheet(Palette::sheet(QStringLiteral(
        "#tipsBox { background: @lightBlue; border: 1px solid @lightBlueBorder; border-radius: 8px; }")));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* icon = new QLabel(box);
    icon->setPixmap(Icons::pixmap(QStringLiteral("info"), Palette::kDarkBlue, 18));
    header->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Tips"), box);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-weight: bold; color: @darkBlue;")));
    // Stretch 1 gives the title all spare width, so the icon keeps its own size on the left.
    header->addWidget(title, 1);
    layout->addLayout(header);
    // Plain text with a blank line between bullets; word wrap folds each bullet into the fixed
    // column width.
    auto* tips =
        new QLabel(QStringLiteral("• Placeholders will be replaced with actual values when sending\n\n"
                                  "• Use formatting tools to make your email look professional\n\n"
                                  "• Preview your email before sending to clients"),
                   box);
    tips->setObjectName(QStringLiteral("tipsText"));
    tips->setTextFormat(Qt::PlainText);
    tips->setWordWrap(true);
    tips->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @bodyText;")));
    layout->addWidget(tips);
    return box;
}
