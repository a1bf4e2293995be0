// Per-thread state that the paths between Qt and Python read on every crossing.
#pragma once

// A thread-local variable reached without a call: this library's own variables live in the
// static TLS block that glibc keeps for libraries loaded later, instead of being looked up
// through __tls_get_addr on every use (a call on every signal delivery, callback and
// attribute access). Only for the few small variables of those paths: the block is shared
// with every library loaded into the process.
#define OXA_FAST_THREAD_LOCAL thread_local __attribute__((tls_model("initial-exec")))
