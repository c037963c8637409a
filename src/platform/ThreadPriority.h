#pragma once

/// Puts the calling thread behind every other thread of normal priority, on this machine and in this
/// program: it runs on what processor time they leave. For work done ahead in case it is needed, whose
/// results nobody waits for: a thread that is waited on must not run behind the one waiting (nothing
/// raises it again; an ordinary user may not).
void LowerCurrentThreadPriority();
