"""Processes that a test starts together and then waits for."""


def ended(processes, timeout=600):
    """How each of `processes` (subprocess.Popen objects by key, their output
    read through pipes) ended: {key: (status, out, err)}.  All run at once
    while the first is waited for; once one has not ended in time, those
    still running are killed.  The default time is wide: a score of
    interpreters start at once, and under qemu each import is slow."""
    results = {}
    try:
        for key, process in processes.items():
            out, err = process.communicate(timeout=timeout)
            results[key] = (process.returncode, out, err)
    finally:
        for process in processes.values():
            if process.poll() is None:
                process.kill()
                process.communicate()
    return results
