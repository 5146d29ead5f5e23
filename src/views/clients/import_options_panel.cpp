/*
 * Builds the captioned combo boxes and the header check box that say how an import file is read,
 * plus a note shown when the file's dates can be read both ways. Each item holds its typed value
 * as data (an encoding name, a delimiter character, a region code, an enum value), and the user's
 * activations turn that data back into the typed value for the matching signal. render() copies an
 * ImportPreviewState's settings into the widgets with their signals blocked, so the signals report
 * only the user's own changes. The region list is built from PhoneNormaliser's regions, labelled
 * by territory name and calling code and sorted by that label.
 */
#include "views/clients/import_options_panel.h"

#include "blocs/import/phone_normaliser.h"
#include "blocs/import/text_encoding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// A value the box does not offer (nothing guessed from a refused file) keeps the box's choice rather than
// blanking it, so every box always names a value the user can take.
void select(QComboBox* box, const QVariant& value)
{
    // The blocker keeps the programmatic index change from emitting signals for the length of this
    // call.
    const QSignalBlocker blocker(box);
    // findData compares item data, so value must be of the type the box stored: a string for
    // encoding and region, an int for the others.
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->currentIndex() < 0 && box->count() > 0)
        box->setCurrentIndex(0);
}

} // namespace

ImportOptionsPanel::ImportOptionsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("importOptions"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    m_encoding = addCombo(QStringLiteral("Encoding"), QStringLiteral("encodingBox"), grid, 0, 0);
    // Each encoding's name is both its text and its data, so encodingChosen sends exactly the name
    // shown.
    for (const QString& name : TextEncoding::choices())
        m_encoding->addItem(name, name);
    m_delimiter = addCombo(QStringLiteral("Delimiter"), QStringLiteral("delimiterBox"), grid, 0, 2);
    // The delimiter character is stored as an int and cast back to char when chosen, so picking
    // "Semicolon" emits ';'.
    m_delimiter->addItem(QStringLiteral("Comma"), int(','));
    m_delimiter->addItem(QStringLiteral("Semicolon"), int(';'));
    m_delimiter->addItem(QStringLiteral("Tab"), int('\t'));
    m_header = new QCheckBox(QStringLiteral("First row is a header"), this);
    m_header->setObjectName(QStringLiteral("headerBox"));
    m_header->setAccessibleName(m_header->text());
    // The header check box spans grid columns 4 and 5, the place of a caption and its box.
    grid->addWidget(m_header, 0, 4, 1, 2);

    m_region = addCombo(QStringLiteral("Country of local numbers"), QStringLiteral("regionBox"), grid, 1, 0);
    struct Region
    {
        QString name;
        QString code;
    };
    QList<Region> regions;
    for (const QString& code : PhoneNormaliser::regions()) {
        // A code Qt does not know as a territory gives AnyTerritory, and the code itself is then
        // shown as the name.
        const QLocale::Territory territory = QLocale::codeToTerritory(code);
        const QString name =
            territory == QLocale::AnyTerritory ? code : QLocale::territoryToString(territory);
        // Each label reads as the territory name followed by "(+" and the region's calling code
        // and ")", while the item data stays the region code.
        regions.append({QStringLiteral("%1 (+%2)").arg(name).arg(PhoneNormaliser::callingCode(code)), code});
    }
    // Sorting by the shown label in the user's locale puts the list in the order a reader expects;
    // the codes travel with their labels.
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return a.name.localeAwareCompare(b.name) < 0; });
    for (const Region& region : regions)
        m_region->addItem(region.name, region.code);
    m_dateOrder = addCombo(QStringLiteral("Date order"), QStringLiteral("dateOrderBox"), grid, 1, 2);
    m_dateOrder->addItem(QStringLiteral("Day/Month/Year"), int(BirthDateReader::Order::DayFirst));
    m_dateOrder->addItem(QStringLiteral("Month/Day/Year"), int(BirthDateReader::Order::MonthFirst));
    m_duplicates = addCombo(QStringLiteral("Existing clients"), QStringLiteral("duplicatesBox"), grid, 1, 4);
    m_duplicates->addItem(QStringLiteral("Skip"), int(DuplicatePolicy::Skip));
    m_duplicates->addItem(QStringLiteral("Update"), int(DuplicatePolicy::Update));

    m_dateNote = new QLabel(
        QStringLiteral("Dates such as 03/04/1990 can be read both ways: choose the date order."), this);
    m_dateNote->setObjectName(QStringLiteral("dateOrderNote"));
    m_dateNote->setTextFormat(Qt::PlainText);
    m_dateNote->setStyleSheet(QStringLiteral("color: #8a5a00;"));
    m_dateNote->hide();
    grid->addWidget(m_dateNote, 2, 0, 1, 6);
    // Only the box columns 1, 3 and 5 stretch, so captions keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    connect(m_encoding, &QComboBox::activated, this,
            [this] { emit encodingChosen(m_encoding->currentData().toString()); });
    connect(m_delimiter, &QComboBox::activated, this,
            [this] { emit delimiterChosen(char(m_delimiter->currentData().toInt())); });
    // toggled also fires when setChecked is called, which is why render blocks the check box while
    // setting it.
    connect(m_header, &QCheckBox::toggled, this, &ImportOptionsPanel::headerChanged);
    connect(m_region, &QComboBox::activated, this,
            [this] { emit regionChosen(m_region->currentData().toString()); });
    connect(m_dateOrder, &QComboBox::activated, this,
            [this] { emit dateOrderChosen(BirthDateReader::Order(m_dateOrder->currentData().toInt())); });
    connect(m_duplicates, &QComboBox::activated, this,
            [this] { emit duplicatesChosen(DuplicatePolicy(m_duplicates->currentData().toInt())); });
}

QComboBox* ImportOptionsPanel::addCombo(const QString& label, const QString& name, QGridLayout* grid, int row,
                                        int column)
{
    auto* caption = new QLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setAccessibleName(label);
    caption->setBuddy(box);
    grid->addWidget(caption, row, column, Qt::AlignRight);
    grid->addWidget(box, row, column + 1);
    return box;
}

void ImportOptionsPanel::render(const ImportPreviewState& state)
{
    const ImportSettings& settings = state.settings;
    // An encoding from the settings that is not among the choices is added as its own item, so the
    // box can show it and select() finds it.
    if (!settings.encoding.isEmpty() && m_encoding->findData(settings.encoding) < 0) {
        const QSignalBlocker blocker(m_encoding);
        m_encoding->addItem(settings.encoding, settings.encoding);
    }
    select(m_encoding, settings.encoding);
    select(m_delimiter, int(settings.delimiter));
    {
        const QSignalBlocker blocker(m_header);
        m_header->setChecked(settings.hasHeader);
    }
    select(m_region, settings.region);
    // Without a date order in the settings, the box keeps whatever it showed before.
    if (settings.dateOrder)
        select(m_dateOrder, int(*settings.dateOrder));
    select(m_duplicates, int(settings.duplicates));
    // The note shows only when a preview exists and it reports ambiguous dates.
    m_dateNote->setVisible(state.preview && state.preview->dateOrderAmbiguous);
    // Open while a run goes on (a newer choice replaces it) and after a refusal, which another encoding,
    // delimiter or header switch may cure.
    setEnabled(!state.fileName.isEmpty());
}
