// Which D-Bus session bus the window is left to use: one that libdbus would
// find stays as it is; where libdbus would launch one instead, the address
// names a bus nobody can reach.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "vcl/Startup.h"

namespace {

// Sets XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS for each case, places a socket, a plain file
// or nothing at the runtime folder's bus path, calls LaunchNoSessionBus, and compares the address
// it leaves. For every case the fixture makes a fresh runtime folder and restores both variables
// afterwards, so no case leaks environment into the next. RuntimeBus names what lies at bus, or
// marks that the runtime variable is unset altogether.
enum class RuntimeBus { NoRuntimeFolder, Nothing, OwnSocket, PlainFile };

struct BusCase {
    const char* name;
    std::optional<std::string> address;  // nothing: unset
    RuntimeBus runtimeBus;
    std::optional<std::string> expected;  // nothing: still unset
};

// gtest prints a parameter through PrintTo, so a failure names its case instead of dumping the
// struct's bytes.
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

// A unix socket bound at `path`, as a running bus leaves it.
void BindSocket(const std::string& path) {
    // The socket file stays at path after the descriptor is closed, and nothing is listening on
    // it.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for the terminating zero, which the zeroed address already holds.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

void SetOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

class SessionBus : public testing::TestWithParam<BusCase> {
protected:
    void SetUp() override {
        savedAddress_ = Env("DBUS_SESSION_BUS_ADDRESS");
        savedRuntime_ = Env("XDG_RUNTIME_DIR");
        char folder[] = "/tmp/hibimaker-runtime-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        runtime_ = folder;
    }
    void TearDown() override {
        std::filesystem::remove_all(runtime_);
        SetOrUnset("DBUS_SESSION_BUS_ADDRESS", savedAddress_);
        SetOrUnset("XDG_RUNTIME_DIR", savedRuntime_);
    }

    std::string runtime_;

private:
    std::optional<std::string> savedAddress_, savedRuntime_;
};

TEST_P(SessionBus, OnlyAnAbsentBusIsReplaced) {
    const BusCase& c = GetParam();
    const std::string bus = runtime_ + "/bus";
    switch (c.runtimeBus) {
        case RuntimeBus::OwnSocket: BindSocket(bus); break;
        case RuntimeBus::PlainFile: std::ofstream(bus) << "not a socket"; break;
        case RuntimeBus::NoRuntimeFolder:
        case RuntimeBus::Nothing: break;
    }
    // For NoRuntimeFolder the variable is unset, although the empty temporary folder still exists.
    SetOrUnset("XDG_RUNTIME_DIR", c.runtimeBus == RuntimeBus::NoRuntimeFolder
                                      ? std::nullopt
                                      : std::optional<std::string>(runtime_));
    SetOrUnset("DBUS_SESSION_BUS_ADDRESS", c.address);

    LaunchNoSessionBus();

    EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), c.expected);
}

// Each case's name becomes its test name. An empty address is expected to be replaced with
// disabled:, just like an unset one with no socket at bus.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionBus,
    testing::Values(
        BusCase{"AddressSet", "unix:path=/run/user/1000/bus", RuntimeBus::Nothing,
                "unix:path=/run/user/1000/bus"},
        BusCase{"UserBusSocket", std::nullopt, RuntimeBus::OwnSocket, std::nullopt},
        BusCase{"NoRuntimeFolder", std::nullopt, RuntimeBus::NoRuntimeFolder, "disabled:"},
        BusCase{"NothingAtBus", std::nullopt, RuntimeBus::Nothing, "disabled:"},
        BusCase{"FileAtBus", std::nullopt, RuntimeBus::PlainFile, "disabled:"},
        BusCase{"EmptyAddress", "", RuntimeBus::Nothing, "disabled:"}),
    [](const testing::TestParamInfo<BusCase>& info) { return info.param.name; });

}  // namespace
