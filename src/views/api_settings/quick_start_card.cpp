/*
 * Builds the quick-start card's body top to bottom in its constructor: two numbered step lines, a
 * bordered box showing the token header, a third step line, one POST row per endpoint table entry
 * and a centred documentation button. The order of the calls is the order on screen, because each
 * one appends to the layout that SettingsCard supplies. buildEndpointRow makes each row from a
 * path and a description. The button's click is passed on as documentationRequested, the card's
 * one signal.
 */
#include "views/api_settings/quick_start_card.h"

#include "views/api_settings/code_text.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Made when the card is first shown, not at the program's start.
QString stepCss()
{
    return Palette::sheet(QStringLiteral("color: @text; font-size: 14px; font-weight: 600;"));
}

// A path and its caption, both plain ASCII literals, which the constructor turns into QStrings
// with fromLatin1.
struct Endpoint
{
    const char* path;
    const char* description;
};
// Each entry becomes one row, in this order, so adding an entry adds a row and needs no other
// change.
constexpr Endpoint kEndpoints[] = {
    {"/api/webhook/send-sms", "Send single SMS"},
    {"/api/webhook/send-bulk-sms", "Send bulk SMS"},
    {"/api/webhook/send-email", "Send single email"},
    {"/api/webhook/send-bulk-email", "Send bulk email"},
};
} // namespace

QuickStartCard::QuickStartCard(QWidget* parent)
    : SettingsCard(QStringLiteral("info"), Palette::kBlue, QStringLiteral("Quick Start"), parent)
{
    // Built once and shared by the three step lines, so the sheet is made once per card rather
    // than once per line.
    const QString stepSheet = stepCss();
    addLine(QStringLiteral("1. Generate your API token above"), stepSheet);
    addLine(QStringLiteral("2. Include it in your API requests:"), stepSheet);

    auto* header = new QFrame(this);
    // The id selector keeps the grey background and border on this frame alone; without it, Qt
    // style sheets would also paint them on the CodeText inside.
    header->setObjectName(QStringLiteral("headerExample"));
    header->setStyleSheet(
        Palette::sheet(QStringLiteral("#headerExample { background: @headerGrey; border: 1px solid @border; "
                                      "border-radius: 8px; }")));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(14, 10, 14, 10);
    headerLayout->addWidget(new CodeText(QStringLiteral("Header: X-Webhook-Token: your-token-here"),
                                         CodeText::Look::Light, header));
    bodyLayout()->addWidget(header);

    addLine(QStringLiteral("3. Available endpoints:"), stepSheet);
    // Rows are appended after the step 3 line and before the button, so they read as that step's
    // list.
    for (const Endpoint& endpoint : kEndpoints)
        bodyLayout()->addWidget(
            buildEndpointRow(QString::fromLatin1(endpoint.path), QString::fromLatin1(endpoint.description)));

    auto* docs = new QPushButton(QStringLiteral("View Full API Documentation"), this);
    docs->setObjectName(QStringLiteral("viewFullDocumentationButton"));
    docs->setAccessibleName(docs->text());
    docs->setIcon(Icons::buttonIcon(QStringLiteral("open_in_new"), Qt::white));
    docs->setIconSize(Icons::buttonIconSize());
    docs->setMinimumHeight(40);
    docs->setStyleSheet(
        Palette::sheet(QStringLiteral("QPushButton { background: @blue; color: white; border: none; "
                                      "border-radius: 8px; padding: 8px 20px; font-size: 14px; "
                                      "font-weight: 600; } QPushButton:hover { background: @blueHover; }")));
    // The click is forwarded unchanged; what the documentation opens is left to whoever connects
    // to documentationRequested.
    connect(docs, &QPushButton::clicked, this, &QuickStartCard::documentationRequested);
    // These 8 units add to the layout's own spacing and set the button apart from the last
    // endpoint row.
    bodyLayout()->addSpacing(8);
    bodyLayout()->addWidget(docs, 0, Qt::AlignHCenter);
}

// Returns a row parented to the card, holding a green POST badge and a stretching label such as
// "/api/webhook/send-sms - Send single SMS"; the caller adds it to the body layout.
QWidget* QuickStartCard::buildEndpointRow(const QString& path, const QString& description)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(10);
    auto* badge = new QLabel(QStringLiteral("POST"), row);
    badge->setTextFormat(Qt::PlainText);
    badge->setStyleSheet(
        Palette::sheet(QStringLiteral("background: @green; color: white; border-radius: 4px; "
                                      "padding: 2px 6px; font-size: 11px; font-weight: bold;")));
    layout->addWidget(badge);
    auto* text = new QLabel(path + QStringLiteral(" - ") + description, row);
    text->setObjectName(QStringLiteral("endpointRow"));
    // Plain text, so a path or caption containing markup characters is shown literally.
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(Palette::sheet(QStringLiteral("color: @bodyText; font-size: 14px;")));
    layout->addWidget(text, 1);
    return row;
}
