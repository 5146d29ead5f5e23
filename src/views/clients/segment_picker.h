#pragma once

#include <QWidget>

class ClientFinderCubit;
class QComboBox;
class QPushButton;
class SegmentsCubit;

// The saved segments beside the clients search: a "Segment" drop-down that applies the chosen segment's rule
// to the list, "Save segment" (the current search and filters under a name), "Rename" and "Delete"
// for the chosen one.
class SegmentPicker : public QWidget
{
    Q_OBJECT
public:
    SegmentPicker(SegmentsCubit& segments, ClientFinderCubit& finder, QWidget* parent);

    QComboBox* segmentBox() const { return m_box; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* renameButton() const { return m_rename; }
    QPushButton* deleteButton() const { return m_delete; }

    void showSaveDialog();
    void showRenameDialog();
    void confirmDelete();

private:
    void render();
    void choose(int index);
    QString chosen() const;

    SegmentsCubit& m_segments;
    ClientFinderCubit& m_finder;
    QComboBox* m_box;
    QPushButton* m_save;
    QPushButton* m_rename;
    QPushButton* m_delete;
};
