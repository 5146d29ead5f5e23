/*
 * Builds a titled code block: a bold plain-text heading over a rounded frame holding a dark
 * CodeText with the value. The frame's object name scopes its style sheet to the frame alone. The
 * code text takes the title as its accessible name and wraps, so long values stay inside the
 * frame.
 */
#include "views/api_settings/api_doc_section.h"

#include "views/api_settings/code_text.h"
#include "widgets/palette.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

ApiDocSection::ApiDocSection(const QString& title, const QString& value, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 16px; font-weight: bold; color: @text;")));
    layout->addWidget(heading);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("sectionBox"));
    box->setStyleSheet(
        Palette::sheet(QStringLiteral("#sectionBox { background: @codeBackground; border-radius: 8px; }")));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(14, 12, 14, 12);
    auto* text = new CodeText(value, CodeText::Look::Dark, box);
    text->setObjectName(QStringLiteral("sectionValue"));
    text->setAccessibleName(title);
    text->setWordWrap(true);
    boxLayout->addWidget(text);
    layout->addWidget(box);
}
