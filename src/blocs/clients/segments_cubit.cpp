/*
 * Keeps the named client filters and which one is applied, saved through a SegmentStore that is
 * read once in the constructor. Each change works on a copy of the current list, validates the
 * name, then hands the copy to store, which writes it, publishes the new state and turns a write
 * failure into a failure result. Names are trimmed before validation and matched exactly and
 * case-sensitively by indexOf.
 */
#include "blocs/clients/segments_cubit.h"

#include "repositories/segment_store.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSegments, "tavri.segments", QtWarningMsg)

namespace {
// Linear search by exact name; returns -1 when absent, so callers test for a negative index.
qsizetype indexOf(const QList<ClientSegment>& segments, const QString& name)
{
    for (qsizetype i = 0; i < segments.size(); ++i)
        if (segments.at(i).name == name)
            return i;
    return -1;
}
} // namespace

// The base is initialised before m_store, so store->load() runs on the pointer passed in before it
// is moved; applied starts empty.
SegmentsCubit::SegmentsCubit(std::unique_ptr<SegmentStore> store, QObject* parent)
    : Cubit<SegmentsState>(SegmentsState{store->load(), {}}, parent), m_store(std::move(store))
{
}

SegmentsCubit::~SegmentsCubit() = default;

// Expects an already trimmed name: an empty one is refused, and with kMaxNameLength at 80 a name
// of 81 UTF-16 units is refused; an empty return means the name is accepted.
QString SegmentsCubit::problemWithName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Please enter a segment name");
    if (name.size() > kMaxNameLength)
        return QStringLiteral("The segment name must be %1 characters or fewer").arg(kMaxNameLength);
    return {};
}

// The new state is published even when the write fails, so the screen can show segments that the
// file does not hold.
ActionResult SegmentsCubit::store(QList<ClientSegment> segments, QString applied)
{
    const bool saved = m_store->save(segments);
    publish(SegmentsState{std::move(segments), std::move(applied)});
    if (saved)
        return ActionResult::success();
    qCWarning(lcSegments) << "The segments could not be written";
    return ActionResult::failure(QStringLiteral("The segments could not be saved on this computer"));
}

ActionResult SegmentsCubit::save(const QString& name, const ClientFilter& rule)
{
    const QString trimmed = name.trimmed();
    if (const QString problem = problemWithName(trimmed); !problem.isEmpty())
        return ActionResult::failure(problem);
    QList<ClientSegment> segments = state().segments;
    const qsizetype at = indexOf(segments, trimmed);
    // Saving under an existing name replaces only its rule and keeps its place in the list; a new
    // name is appended at the end.
    if (at >= 0)
        segments[at].rule = rule;
    else
        segments.append({trimmed, rule});
    return store(std::move(segments), trimmed);
}

ActionResult SegmentsCubit::rename(const QString& from, const QString& to)
{
    const QString trimmed = to.trimmed();
    if (const QString problem = problemWithName(trimmed); !problem.isEmpty())
        return ActionResult::failure(problem);
    QList<ClientSegment> segments = state().segments;
    const qsizetype at = indexOf(segments, from);
    if (at < 0)
        return ActionResult::failure(QStringLiteral("The segment no longer exists"));
    // Renaming to the same name skips the duplicate check, so renaming "VIP" to " VIP " trims to
    // "VIP" and simply rewrites the list.
    if (trimmed != from && indexOf(segments, trimmed) >= 0)
        return ActionResult::failure(QStringLiteral("A segment with this name already exists"));
    segments[at].name = trimmed;
    // If the renamed segment was the applied one, the applied name follows it to the new name.
    return store(std::move(segments), state().applied == from ? trimmed : state().applied);
}

ActionResult SegmentsCubit::remove(const QString& name)
{
    QList<ClientSegment> segments = state().segments;
    const qsizetype at = indexOf(segments, name);
    if (at < 0)
        return ActionResult::failure(QStringLiteral("The segment no longer exists"));
    segments.removeAt(at);
    // Removing the applied segment also clears applied.
    return store(std::move(segments), state().applied == name ? QString() : state().applied);
}

std::optional<ClientFilter> SegmentsCubit::apply(const QString& name)
{
    const qsizetype at = indexOf(state().segments, name);
    if (at < 0)
        return std::nullopt;
    publish(SegmentsState{state().segments, name});
    return state().segments.at(at).rule;
}

void SegmentsCubit::clearApplied()
{
    publish(SegmentsState{state().segments, {}});
}
