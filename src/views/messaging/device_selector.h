#pragma once

#include <QWidget>

class FieldComboBox;
class MessagingCubit;
class QStackedWidget;
class SpinnerWidget;
struct MessagingState;

// "Select Device": every device of the account by name, showing the screen's chosen device; a choice goes
// to MessagingCubit::selectDevice. With Loading::Spinner a progress indicator replaces the drop-down while
// the devices load; with Loading::EmptyBox the drop-down stays, empty until they arrive.
class DeviceSelector : public QWidget
{
    Q_OBJECT
public:
    enum class Loading
    {
        Spinner,
        EmptyBox
    };

    DeviceSelector(MessagingCubit& cubit, Loading loading, QWidget* parent);

    FieldComboBox* comboBox() const { return m_box; }
    // Follows the state: the device names, the chosen device, the loading indicator.
    void render(const MessagingState& state);

signals:
    // The user chose a device; the state holder already has it.
    void deviceChosen(qint64 deviceId);

private:
    MessagingCubit* m_cubit;
    Loading m_loading;
    QStackedWidget* m_stack;
    FieldComboBox* m_box;
    SpinnerWidget* m_spinner;
    QList<qint64> m_ids; // parallel to the drop-down's entries
    QStringList m_names;
};
