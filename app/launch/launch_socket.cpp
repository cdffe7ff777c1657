/*
 * Finds the owner of an abstract Unix socket name by asking the kernel over netlink.
 * LaunchSocket_Holder opens the netlink socket, LaunchSocket_Ask sends one dump request, and
 * LaunchSocket_Read takes in the answer, handing its messages to LaunchSocket_Named until one
 * matches. A failure on the way gives kLaunchSocket_Unknown, so a name is called free only once
 * the dump has come to its end.
 */
#include "app/launch/launch_socket.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Asks the kernel on the diagnostics socket `fd` for every Unix socket of
// the namespace, with its name and owner.
static bool LaunchSocket_Ask(int fd) {
    struct {
        struct nlmsghdr head;
        struct unix_diag_req ask;
    } request = {};
    request.head.nlmsg_len = sizeof request;
    request.head.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    request.head.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.ask.sdiag_family = AF_UNIX;
    // With all state bits set, sockets that are bound but not listening are told of too.
    request.ask.udiag_states = ~0u;
    request.ask.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID;
    return send(fd, &request, sizeof request, 0) == (ssize_t)sizeof request;
}

// One socket of the answer: whether it is bound to `wanted` (its zero byte
// first), and its owner when the kernel gives it.
static bool LaunchSocket_Named(const struct nlmsghdr* head, const std::string& wanted, bool* owned, uid_t* uid) {
    const struct unix_diag_msg* socket = (const struct unix_diag_msg*)NLMSG_DATA(head);
    int left = (int)head->nlmsg_len - (int)NLMSG_LENGTH(sizeof *socket);
    bool named = false;
    *owned = false;
    for (const struct rtattr* part = (const struct rtattr*)(socket + 1); RTA_OK(part, left); part = RTA_NEXT(part, left)) {
        // Compared by length and bytes, since the leading zero byte would end a C string at once.
        // For "/tmp/.X11-unix/X1", 17 bytes, `wanted` is 18 bytes long; a socket bound to the file
        // of that path has no zero byte in front and does not match.
        if (part->rta_type == UNIX_DIAG_NAME)
            named = RTA_PAYLOAD(part) == wanted.size() && std::memcmp(RTA_DATA(part), wanted.data(), wanted.size()) == 0;
        if (part->rta_type == UNIX_DIAG_UID && RTA_PAYLOAD(part) >= sizeof(uint32_t)) {
            uint32_t owner;
            std::memcpy(&owner, RTA_DATA(part), sizeof owner);
            *uid = (uid_t)owner;
            *owned = true;
        }
    }
    return named;
}

// Reads the answer to its end: the first socket bound to `wanted`.
static LaunchSocketHeld LaunchSocket_Read(int fd, const std::string& wanted, uid_t* uid) {
    LaunchSocketHeld held = kLaunchSocket_Free;
    alignas(struct nlmsghdr) char bytes[16384];
    for (;;) {
        ssize_t got = recv(fd, bytes, sizeof bytes, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return kLaunchSocket_Unknown;
        int left = (int)got;
        for (const struct nlmsghdr* head = (const struct nlmsghdr*)bytes; NLMSG_OK(head, left);
             head = NLMSG_NEXT(head, left)) {
            // The answer may span several datagrams and only this message ends it, so reading goes
            // on even after a match.
            if (head->nlmsg_type == NLMSG_DONE) return held;
            if (head->nlmsg_type == NLMSG_ERROR) return kLaunchSocket_Unknown;
            bool owned = false;
            // LaunchSocket_Named writes *uid for sockets of other names as well, so *uid means
            // something only with kLaunchSocket_Held. After the first match it is not called
            // again, which keeps that socket's owner in *uid.
            if (held == kLaunchSocket_Free && LaunchSocket_Named(head, wanted, &owned, uid))
                held = owned ? kLaunchSocket_Held : kLaunchSocket_Unknown;
        }
    }
}

LaunchSocketHeld LaunchSocket_Holder(const std::string& name, uid_t* uid) {
    int fd = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0) return kLaunchSocket_Unknown;
    LaunchSocketHeld held = LaunchSocket_Ask(fd) ? LaunchSocket_Read(fd, std::string(1, '\0') + name, uid)
                                                 : kLaunchSocket_Unknown;
    close(fd);
    return held;
}
