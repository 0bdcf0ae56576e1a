#pragma once
// Shared by the ad adapters: runs notify, then reload, which also runs when notify throws (the failure
// then goes on): a listener's failure must not leave the format without an ad for the rest of the run.
namespace velmora {

template <typename Notify, typename Reload>
void NotifyThenReload(Notify&& notify, Reload&& reload) {
    try {
        notify();
    } catch (...) {
        reload();
        throw;
    }
    reload();
}

}  // namespace velmora
