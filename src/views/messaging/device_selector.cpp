/*
 * A "Select Device" drop-down of the MessagingCubit's devices, stacked with a spinner page. render
 * rebuilds the items only when the device ids or names changed, then sets the current row to the
 * state's selected device. Only a user's choice (activated) calls selectDevice and emits
 * deviceChosen, so render never feeds back into the cubit. In Spinner mode the spinner page
 * replaces the drop-down while devices load; in EmptyBox mode the drop-down always stays.
 */
#include "views/messaging/device_selector.h"

#include "blocs/messaging/messaging_cubit.h"
#include "widgets/field_combo_box.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

DeviceSelector::DeviceSelector(MessagingCubit& cubit, Loading loading, QWidget* parent)
    : QWidget(parent), m_cubit(&cubit), m_loading(loading)
{
    setObjectName(QStringLiteral("deviceSelector"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* label = new QLabel(QStringLiteral("Select Device"), this);
    label->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 13px; font-weight: 600; color: @bodyText;")));
    layout->addWidget(label);

    m_stack = new QStackedWidget(this);
    m_box = new FieldComboBox(m_stack);
    m_box->setObjectName(QStringLiteral("deviceBox"));
    m_box->setAccessibleName(QStringLiteral("Select Device"));
    m_box->setMinimumHeight(40);
    label->setBuddy(m_box);
    m_stack->addWidget(m_box);
    auto* spinnerPage = new QWidget(m_stack);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new SpinnerWidget(28, Palette::kBlue, spinnerPage);
    m_spinner->setObjectName(QStringLiteral("devicesProgress"));
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_stack->addWidget(spinnerPage);
    // Both pages share a fixed height of at least 40, so switching pages does not move the layout.
    m_stack->setFixedHeight(m_box->sizeHint().height() < 40 ? 40 : m_box->sizeHint().height());
    layout->addWidget(m_stack);

    // Only the user's choice selects; filling the drop-down does not.
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        // Guards against -1 and against an index beyond the known ids.
        if (index < 0 || index >= m_ids.size())
            return;
        const qint64 id = m_ids.at(index);
        m_cubit->selectDevice(id);
        emit deviceChosen(id);
    });
    render(cubit.state());
}

void DeviceSelector::render(const MessagingState& state)
{
    QList<qint64> ids;
    QStringList names;
    ids.reserve(state.devices.size());
    for (const DeviceModel& device : state.devices) {
        ids.append(device.id);
        names.append(device.name);
    }
    // Rebuilding only on change spares the box a clear() on every state change; clear() resets the
    // current index and emits index-change signals.
    if (ids != m_ids || names != m_names) {
        m_ids = ids;
        m_names = names;
        m_box->clear();
        m_box->addItems(names);
    }
    // A selected id that is not in the list, or none at all, gives -1 and an empty box.
    // setCurrentIndex does not emit activated, so no selection is sent back.
    const int current = state.selectedDeviceId ? int(m_ids.indexOf(*state.selectedDeviceId)) : -1;
    if (m_box->currentIndex() != current)
        m_box->setCurrentIndex(current);

    // In EmptyBox mode this is always false, so the drop-down stays shown, possibly empty, while
    // devices load.
    const bool spinner = m_loading == Loading::Spinner && state.isLoadingDevices;
    if (spinner && m_box->hasFocus())
        m_stack->setFocus(); // never leave focus on the hidden drop-down
    m_stack->setCurrentIndex(spinner ? 1 : 0);
}
