/*
 * Creates a field's text pool on first request and drops it for good once the pool turns inactive.
 */
#include "core/json_read_context.h"

JsonTextPool* JsonReadContext::pool(size_t field)
{
    if (field >= kMaxFields || m_unpooled[field])
        return nullptr;
    auto& pool = m_pools[field];
    if (!pool)
        pool = std::make_unique<JsonTextPool>();
    if (!pool->active()) {
        pool.reset();
        m_unpooled[field] = true;
        return nullptr;
    }
    return pool.get();
}
