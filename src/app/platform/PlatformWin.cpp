/*
 * Gives the Windows build its IPlatform through createPlatform; the object answers false to every
 * ping and every tool start.
 */
#include "app/Platform.h"

namespace olt::app {

namespace {
class WindowsPlatform : public IPlatform
{
public:
    bool ping(const QString &, int) override { return false; }
    bool startTool(Tool) override { return false; }
};
} // namespace

// The caller gets sole ownership of a new object on each call.
std::unique_ptr<IPlatform> createPlatform()
{
    return std::make_unique<WindowsPlatform>();
}

} // namespace olt::app
