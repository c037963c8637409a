/*
 * Passes one server-side id from object to object and hands it to m_letGo no more than once: id 0
 * marks an object that owns nothing, and both a move and release() leave 0 behind.
 */
#include "platform/ServerPicture.h"

#include <utility>

ServerPicture::ServerPicture(uint32_t id, QSize size, uint32_t screenRoot,
                             std::function<void(uint32_t)> letGo)
    : m_id(id)
    , m_size(size)
    , m_screenRoot(screenRoot)
    , m_letGo(std::move(letGo)) {}

ServerPicture::~ServerPicture() {
    release();
}

ServerPicture::ServerPicture(ServerPicture&& other) noexcept
    : m_id(std::exchange(other.m_id, 0))
    , m_size(other.m_size)
    , m_screenRoot(other.m_screenRoot)
    , m_letGo(std::move(other.m_letGo)) {}

ServerPicture& ServerPicture::operator=(ServerPicture&& other) noexcept {
    if (this != &other) {
        // The picture held so far goes first, while m_letGo is still its own function.
        release();
        m_id = std::exchange(other.m_id, 0);
        m_size = other.m_size;
        m_screenRoot = other.m_screenRoot;
        m_letGo = std::move(other.m_letGo);
    }
    return *this;
}

void ServerPicture::release() {
    if (m_id != 0 && m_letGo)
        m_letGo(m_id);
    m_id = 0;
}
