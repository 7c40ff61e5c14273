#pragma once
// UsableProcessors: how many processors this thread may run on, for sizing
// the helper threads of a pass. A process limited to some cores (taskset, a
// container's CPU set) has them in its affinity mask; a cgroup CPU quota
// (cgroup v2 cpu.max, or cgroup v1 cpu.cfs_quota_us and cpu.cfs_period_us
// where the cpu controller is mounted as v1, here or in a parent group)
// allows quota / period processors' worth of time, rounded up. The answer is the smaller of the
// two, and at least 1. The machine's whole processor count would start
// threads that only wait for each other's core.
//
// The mask is asked at every call, as it can change while the program runs;
// the quota once, when first needed.
#include <string>

unsigned UsableProcessors();

// The processors that cgroup v2 CPU quotas allow the group `group` ("/a/b",
// or "" for the root) of the hierarchy mounted at `root`: the smallest
// quota / period, rounded up, of the group and its parents; 0 when none of
// them sets a quota.
unsigned CgroupQuotaProcessors(const std::string& root, std::string group);

// The same from the cgroup v1 files cpu.cfs_quota_us (-1: no quota) and
// cpu.cfs_period_us of the cpu controller's hierarchy mounted at `root`.
unsigned CgroupV1QuotaProcessors(const std::string& root, std::string group);

// Where the cgroup v1 cpu controller holds this process, from the texts of
// /proc/self/mountinfo and /proc/self/cgroup: the controller's mount point
// (`root`) and the process's group below it (`group`, "/a/b", or "" for the
// mount's top). A mount that shows only part of the hierarchy (a container's
// own group) is the top of what the process sees. False when no cgroup v1
// mount holds the cpu controller.
bool CgroupV1CpuGroup(const std::string& mountinfo, const std::string& cgroup, std::string* root,
                      std::string* group);
