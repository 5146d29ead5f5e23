#pragma once

#include "core/action_result.h"
#include "core/cubit.h"
#include "models/client_segment.h"

#include <QList>

#include <memory>

class SegmentStore;

// The saved segments of the signed-in account.
struct SegmentsState
{
    QList<ClientSegment> segments;
    QString applied; // the segment last applied or saved; empty when none
    bool operator==(const SegmentsState&) const = default;
};

// Saves, renames, deletes and lists the segments, kept on this machine by a SegmentStore. The results
// carry the message to show when a name is refused or the file cannot be written.
class SegmentsCubit : public Cubit<SegmentsState>
{
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 80;

    explicit SegmentsCubit(std::unique_ptr<SegmentStore> store, QObject* parent = nullptr);
    ~SegmentsCubit() override;

    // Saves rule under name, replacing a segment of that name.
    ActionResult save(const QString& name, const ClientFilter& rule);
    ActionResult rename(const QString& from, const QString& to);
    ActionResult remove(const QString& name);
    // The rule of a segment, or none; marks it as applied.
    std::optional<ClientFilter> apply(const QString& name);
    // Forgets the applied segment (the rule was changed by hand).
    void clearApplied();

private:
    ActionResult store(QList<ClientSegment> segments, QString applied);
    static QString problemWithName(const QString& name);

    std::unique_ptr<SegmentStore> m_store;
};
