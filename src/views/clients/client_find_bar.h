#pragma once

#include <QWidget>

class ClientFinderCubit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class SegmentPicker;
class SegmentsCubit;

// Above the clients table: the search field, the filters ("In campaign", "Has e-mail", "City", "Birthday
// this month"), the segments, the count "n of m clients" and what can be done with the clients shown. It
// drives a ClientFinderCubit and shows its state; Tab goes search, filters, segment, then on.
class ClientFindBar : public QWidget
{
    Q_OBJECT
public:
    ClientFindBar(ClientFinderCubit& finder, SegmentsCubit& segments, QWidget* parent);

    QLineEdit* searchField() const { return m_search; }
    QToolButton* campaignButton() const { return m_campaignButton; }
    QCheckBox* hasEmailBox() const { return m_hasEmail; }
    QComboBox* cityBox() const { return m_city; }
    QCheckBox* birthdayBox() const { return m_birthday; }
    SegmentPicker* segmentPicker() const { return m_segmentPicker; }
    QLabel* countLabel() const { return m_count; }
    QToolButton* useButton() const { return m_useButton; }
    // The last widget of the bar in the Tab order.
    QWidget* lastInTabOrder() const;

signals:
    void createCampaignRequested();
    void addToCampaignRequested();
    void sendSmsRequested();

private:
    void render();
    void renderCampaignMenu();
    void renderCities();
    void changeFilterByHand();

    ClientFinderCubit& m_finder;
    SegmentsCubit& m_segments;
    QLineEdit* m_search;
    QToolButton* m_campaignButton;
    QMenu* m_campaignMenu;
    QCheckBox* m_hasEmail;
    QComboBox* m_city;
    QCheckBox* m_birthday;
    SegmentPicker* m_segmentPicker;
    QLabel* m_count;
    QToolButton* m_useButton;
    QStringList m_shownCampaigns;
    QStringList m_shownCities;
};
