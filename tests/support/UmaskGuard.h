#pragma once

#include <sys/stat.h>

namespace varoziz::test {

// Sets the process's umask for the life of the object, so a test can show that a file gets
// its mode whatever the umask of the session that runs the program.
class UmaskGuard final {
public:
    explicit UmaskGuard(mode_t mask)
        : m_saved(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_saved); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t m_saved;
};

} // namespace varoziz::test
