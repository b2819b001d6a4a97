#pragma once
// A folder on a tiny file system of its own, mounted in a mount namespace private to this test
// process and the programs it starts, so nothing outside them sees it. Needs the right to mount;
// without it the tests that need one are skipped.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <sched.h>
#include <sys/mount.h>

class TinyDisk {
public:
    explicit TinyDisk(const QString& dir) : dir_(QFile::encodeName(dir))
    {
        if (unshare(CLONE_NEWNS) != 0) return;
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        mounted_ = mount("tmpfs", dir_.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyDisk()
    {
        if (mounted_) umount(dir_.constData());
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() const
    {
        return mount(nullptr, dir_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray dir_;
    bool mounted_ = false;
};
