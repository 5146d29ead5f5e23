/*
 * Lays out one caption and one combo box per client field in a grid of two rows of three, fills
 * each box with "(none)" plus the file's numbered columns, and reads the chosen column indices
 * back as a ColumnMapping. render() refills the boxes only when the header differs from the one
 * last shown, then selects each field's column with the boxes' signals blocked. mapping() rebuilds
 * the whole mapping from every box's item data, and mappingChosen carries it after each user
 * choice.
 */
#include "views/clients/import_mapping_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Column titles are cut to this many characters so one long header cell cannot stretch every box.
constexpr int kHeaderChars = 40;

const char* const kLabels[ImportMappingPanel::kFieldCount] = {"Name",   "Last name", "Mobile",
                                                              "E-mail", "City",      "Date of birth"};

// Returns the ColumnMapping member for a field index, in the same order as kLabels; field must lie
// in 0 to kFieldCount - 1, since nothing checks it.
int* fieldOf(ColumnMapping& mapping, int field)
{
    int* const fields[] = {&mapping.name,  &mapping.lastName, &mapping.mobile,
                           &mapping.email, &mapping.city,     &mapping.dob};
    return fields[field];
}

} // namespace

ImportMappingPanel::ImportMappingPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("importMapping"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    for (int field = 0; field < kFieldCount; ++field) {
        const QString label = QString::fromLatin1(kLabels[field]);
        auto* caption = new QLabel(label, this);
        caption->setTextFormat(Qt::PlainText);
        auto* box = new QComboBox(this);
        // Spaces and hyphens are dropped from the label, so "Last name" gives "mappingLastname"
        // and "E-mail" gives "mappingEmail".
        box->setObjectName(QStringLiteral("mapping") + QString(label).remove(u' ').remove(u'-'));
        box->setAccessibleName(label);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
        caption->setBuddy(box);
        // Three fields per row, each taking a caption column and a box column: field 4 ("City")
        // lands in row 1, caption in grid column 2 and box in column 3.
        const int row = field / 3;
        const int column = (field % 3) * 2;
        grid->addWidget(caption, row, column, Qt::AlignRight);
        grid->addWidget(box, row, column + 1);
        grid->setColumnStretch(column + 1, 1);
        m_boxes[field] = box;
        // activated fires only on a user's choice, and the whole mapping is sent, not just the
        // changed field.
        connect(box, &QComboBox::activated, this, [this] { emit mappingChosen(mapping()); });
    }
}

void ImportMappingPanel::render(const QStringList& header, const ColumnMapping& mapping)
{
    ColumnMapping shown = mapping;
    for (int field = 0; field < kFieldCount; ++field) {
        QComboBox* box = m_boxes[field];
        const QSignalBlocker blocker(box);
        // The items are rebuilt only for a new header, so repeated renders of the same file keep
        // the boxes as they are.
        if (header != m_header) {
            box->clear();
            // The "(none)" item carries -1, which is what mapping() reads back for an unmapped
            // field.
            box->addItem(QStringLiteral("(none)"), -1);
            for (int column = 0; column < header.size(); ++column) {
                QString title = header[column].left(kHeaderChars);
                if (title.isEmpty())
                    title = QStringLiteral("Column %1").arg(column + 1);
                // The text shows the column one-based and the data holds it zero-based: column
                // index 2 titled "Phone" reads "3: Phone" with data 2.
                box->addItem(QStringLiteral("%1: %2").arg(column + 1).arg(title), column);
            }
        }
        // A column the box does not offer makes findData return -1, which falls back to index 0,
        // the "(none)" item.
        box->setCurrentIndex(std::max(0, box->findData(*fieldOf(shown, field))));
    }
    m_header = header;
}

ColumnMapping ImportMappingPanel::mapping() const
{
    ColumnMapping result;
    for (int field = 0; field < kFieldCount; ++field)
        *fieldOf(result, field) = m_boxes[field]->currentData().toInt();
    return result;
}

QComboBox* ImportMappingPanel::box(const QString& label) const
{
    // The label must match the field's caption exactly, including case.
    for (int field = 0; field < kFieldCount; ++field)
        if (label == QLatin1String(kLabels[field]))
            return m_boxes[field];
    return nullptr;
}
