#!/bin/sh
# A private CUPS server with one cups-pdf queue, "PDF", the default printer,
# on A4 paper, for the print tests. It listens on a socket of its own, so the
# tests reach it only through CUPS_SERVER and never touch a system cupsd.
#
#   printqueue.sh start DIR   start it (DIR/cups.sock); says why when it cannot
#   printqueue.sh stop DIR    stop it and remove its folder
#
# DIR is a link to a new folder under $TMPDIR (or /tmp) that user lp, who runs
# the CUPS filters, can enter, wherever the build folder is (a checkout in a
# home folder of mode 0700 is out of lp's reach).
#
# cupsd and the cups-pdf backend need root (CI runs as root). When the server
# cannot start, the tests that need it skip and say so.
set -u
cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
link=$dir

stop() {
    if [ -f "$dir/cupsd.pid" ]; then
        pid=$(cat "$dir/cupsd.pid")
        kill "$pid" 2>/dev/null
        i=0
        while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
        rm -f "$dir/cupsd.pid"
    fi
    rm -f "$dir/cups.sock" "$dir/ready"
    if [ -L "$link" ]; then
        real=$(readlink "$link")
        rm -f "$link"
        case "$real" in */corvane-print.*) rm -rf "$real" ;; esac
    fi
}

# A new folder for the queue that user lp can enter: under $TMPDIR when lp can
# reach it, else under /tmp.
newqueuefolder() {
    for base in "${TMPDIR:-/tmp}" /tmp; do
        real=$(mktemp -d "$base/corvane-print.XXXXXX" 2>/dev/null) || continue
        chmod 755 "$real"
        if runuser -u lp -- test -x "$real" 2>/dev/null; then
            echo "$real"
            return 0
        fi
        rm -rf "$real"
    done
    return 1
}

case "$cmd" in
stop)
    stop
    exit 0
    ;;
start) ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac

stop
rm -rf "$dir"
mkdir -p "$(dirname "$dir")"
if [ "$(id -u)" != 0 ]; then
    mkdir -p "$dir"
    echo "printqueue: not root, no CUPS queue for the tests"
    exit 0
fi
if ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    mkdir -p "$dir"
    echo "printqueue: cups or printer-driver-cups-pdf is not installed, no CUPS queue for the tests"
    exit 0
fi
if [ ${#dir} -gt 90 ]; then
    mkdir -p "$dir"
    echo "printqueue: socket path too long ($dir/cups.sock), no CUPS queue for the tests"
    exit 0
fi
real=$(newqueuefolder) || {
    mkdir -p "$dir"
    echo "printqueue: no folder that user lp can enter, no CUPS queue for the tests"
    exit 0
}
ln -s "$real" "$dir"
# From here on the queue's own files are named by their real place.
dir=$real
sock="$dir/cups.sock"

rm -rf "$dir/etc" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log"
mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log"
chmod 755 "$dir" "$dir/etc" "$dir/etc/ppd"
chmod 710 "$dir/spool"
chmod 1770 "$dir/spool/tmp"
chgrp lp "$dir/spool" "$dir/spool/tmp" 2>/dev/null

cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
User lp
Group lp
Printcap $dir/state/printcap
CONF
cat > "$dir/etc/cupsd.conf" <<CONF
Listen $sock
Browsing No
LogLevel warn
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"
i=0
while [ ! -S "$sock" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -S "$sock" ]; then
    echo "printqueue: cupsd did not start:"
    cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null
    stop
    exit 0
fi
# pdftocairo turns the job into PostScript with fonts that keep their
# characters, so pdftotext can read back what cups-pdf wrote (the default
# renderer, Ghostscript, leaves Type 3 fonts that read as symbols).
if ! lpadmin -h "$sock" -p PDF -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
        -o PageSize=A4 -o media=A4 -o pdftops-renderer-default=pdftocairo ||
    ! lpadmin -h "$sock" -d PDF; then
    echo "printqueue: the PDF queue could not be set up"
    cat "$dir/log/error_log" 2>/dev/null
    stop
    exit 0
fi
touch "$dir/ready"
echo "printqueue: cupsd on $sock, default printer PDF (A4)"
