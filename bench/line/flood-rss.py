#!/usr/bin/env python3
"""The memory of a running kvd while a peer floods it over TCP.

    bench/line/flood-rss.py [MEGABYTES] [PAGE]

Builds a program directory of its own from build/KORVEL, sets up an access
"Flood" on a local TCP port, and starts kvd on Qt's offscreen platform with a
REXX program that dials it, stays online until the peer has sent MEGABYTES
(50 unless given) of the page's bytes over and over, and ends kvd. VmRSS of
kvd is read from /proc every 100 ms from its start to its end. The peer's
send buffer is small, so what it has sent is what kvd has read, give or take
64 KB. Prints the flood's rate and the lowest and highest VmRSS while online.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.path.join(ROOT, "build")


def flood(server, total, page, done):
    conn, _ = server.accept()
    conn.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 65536)
    chunk = (page * (65536 // len(page) + 1))[:65536]
    start, sent = time.time(), 0
    while sent < total:
        sent += conn.send(chunk[: min(len(chunk), total - sent)])
    done["seconds"] = time.time() - start
    open(done["mark"], "w").close()
    try:
        while conn.recv(4096):
            pass
    except OSError:
        pass


def vm_rss(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def main():
    megabytes = int(sys.argv[1]) if len(sys.argv) > 1 else 50
    page_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "..", "shared", "pages", "runme-1996", "page_001")
    page = open(page_path, "rb").read()
    home = tempfile.mkdtemp(prefix="kvd-flood-")
    try:
        program = os.path.join(home, "KORVEL") + "/"
        shutil.copytree(os.path.join(BUILD, "KORVEL"), program)
        os.makedirs(os.path.join(home, "config", "korvel"))
        os.makedirs(os.path.join(home, "runtime"), mode=0o700)
        with open(os.path.join(home, "config", "korvel", "profile.ini"), "w") as f:
            f.write("[KORVEL]\nKORVELDIR=%s\nKORVELINI=%sKORVEL.INI\n" % (program, program))
        # The peer speaks CEPT and wants no login.
        ini = os.path.join(program, "KORVEL.INI")
        text = open(ini, "rb").read().replace(b"[System]\r\n", b"[System]\r\nCEPTLOGINONLY=1\r\n", 1)
        open(ini, "wb").write(text)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_RUNTIME_DIR=os.path.join(home, "runtime"), XDG_DATA_HOME=os.path.join(home, "data"),
                   QT_QPA_PLATFORM="offscreen")
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        server.bind(("127.0.0.1", 0))
        server.listen(1)
        port = server.getsockname()[1]
        access = os.path.join(BUILD, "bin", "kvd-access")
        subprocess.run([access, "set", "Flood", "port", "tcp:127.0.0.1:%d" % port], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run([access, "default", "Flood"], env=env, check=True, stdout=subprocess.DEVNULL)
        done = {"mark": os.path.join(home, "done")}
        script = os.path.join(home, "FLOOD.CMD")
        with open(script, "w") as f:
            f.write('/* online until the peer has sent everything, then end */\n'
                    'call KVD_Online "Flood"\n'
                    'do while stream("%s", "c", "query exists") = ""\n'
                    '  call KVD_Sleep 200\nend\n'
                    'call KVD_Offline\ncall KVD_Terminate\n' % done["mark"])
        threading.Thread(target=flood, args=(server, megabytes << 20, page, done), daemon=True).start()
        kvd = subprocess.Popen([os.path.join(program, "kvd"), script], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        samples = []
        while kvd.poll() is None:
            rss = vm_rss(kvd.pid)
            if rss is not None:
                samples.append((time.time(), rss, "seconds" in done))
            time.sleep(0.1)
        online = [rss for t, rss, ended in samples if not ended and t - samples[0][0] > 2]
        if "seconds" not in done or not online:
            print("kvd ended (%d) before the flood did" % kvd.returncode)
            return 1
        print("flood: %d MB in %.1f s (%.0f KB/s); kvd ended with %d" %
              (megabytes, done["seconds"], (megabytes << 10) / done["seconds"], kvd.returncode))
        print("VmRSS while online: lowest %d kB, highest %d kB, at the end %d kB (%d samples)" %
              (min(online), max(online), online[-1], len(online)))
        return 0
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
