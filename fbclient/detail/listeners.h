// Engine handles that die with a transaction or an attachment. Their owners
// register with the transaction or database object and are told before the
// handles go, so that they never pass a stale handle to the client library.
#pragma once

#include <algorithm>
#include <vector>

namespace IBPP {

// Told by a database object right before it detaches. May throw: a
// transaction rolls itself back here and reports a failure of the rollback.
class DetachListener {
public:
    virtual void BeforeDetach() = 0;

protected:
    ~DetachListener() = default;
};

// Told by a transaction object after it has been committed or rolled back:
// the cursors and blob handles opened in it are gone.
class TransactionEndListener {
public:
    virtual void AfterTransactionEnd() noexcept = 0;

protected:
    ~TransactionEndListener() = default;
};

template <class Listener>
class ListenerList {
public:
    void Add(Listener* listener) { listeners.push_back(listener); }
    void Remove(Listener* listener) {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }
    // Calls notify on every listener; a copy of the list is walked so that a
    // listener may unregister itself meanwhile.
    template <class Notify>
    void ForEach(Notify notify) const {
        const std::vector<Listener*> snapshot = listeners;
        for (Listener* listener : snapshot) notify(*listener);
    }

private:
    std::vector<Listener*> listeners;
};

}  // namespace IBPP
