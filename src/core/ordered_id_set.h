#pragma once

#include <QList>
#include <QSet>

// A set of ids that remembers the order in which they were added: constant-time membership for the check
// marks of long lists, and the order for the request that sends the selection.
class OrderedIdSet
{
public:
    bool contains(qint64 id) const { return m_set.contains(id); }
    qsizetype size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    // The ids in the order they were added.
    const QList<qint64>& ids() const { return m_list; }

    // Adds id at the end unless it is already there.
    void insert(qint64 id)
    {
        if (m_set.contains(id))
            return;
        m_set.insert(id);
        m_list.append(id);
    }
    void remove(qint64 id)
    {
        if (m_set.remove(id))
            m_list.removeOne(id);
    }
    void clear()
    {
        m_list.clear();
        m_set.clear();
    }
    void reserve(qsizetype size)
    {
        m_list.reserve(size);
        m_set.reserve(size);
    }

private:
    QList<qint64> m_list;
    QSet<qint64> m_set;
};
