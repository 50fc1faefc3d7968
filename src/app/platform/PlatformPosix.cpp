/*
 * Gives the POSIX build its IPlatform through createPlatform; the object answers false to every
 * ping and tool start.
 */
#include "app/Platform.h"

namespace olt::app {

namespace {
class PosixPlatform : public IPlatform
{
public:
    bool ping(const QString &, int) override { return false; }
    bool startTool(Tool) override { return false; }
};
} // namespace

// The caller gets sole ownership of a new object on each call.
std::unique_ptr<IPlatform> createPlatform()
{
    return std::make_unique<PosixPlatform>();
}

} // namespace olt::app
