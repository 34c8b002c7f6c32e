# A throw-away CUPS server for the print tests, sourced by scripts/test.sh.
#   cups_start DIR   starts it with config, spool and output under DIR and a
#                    PDF printer (cups-pdf) as its default; exports CUPS_SERVER
#                    (its socket) and RENDAK_TEST_PRINTOUT (where the PDFs land)
#   cups_stop        stops it and removes what it put outside DIR
# cups-pdf runs as root only, so the server is started when the tests run as root.
cups_pid=""
cups_conf_link=""

cups_stop() {
    if [ -n "$cups_pid" ]; then
        kill "$cups_pid" 2>/dev/null && wait "$cups_pid" 2>/dev/null
        cups_pid=""
    fi
    [ -n "$cups_conf_link" ] && rm -f "$cups_conf_link"
    cups_conf_link=""
    return 0
}

cups_start() {
    local dir="$1" name
    if [ "$(id -u)" -ne 0 ]; then
        echo "Not root: no test print queue (cups-pdf needs root); the print tests are skipped."
        return 0
    fi
    mkdir -p "$dir"/{etc,spool,tmp,cache,state,log,out,pdfspool}
    # The job filters run as user lp: they must reach the spool (through the
    # test's own temporary folder, made for root alone) and write temporary files.
    chmod o+x "$(dirname "$dir")"
    chmod 0755 "$dir" "$dir"/{spool,cache,state,out}
    chmod 1777 "$dir/tmp"
    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
User lp
Group lp
Sandboxing Relaxed
EOF
    cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
ErrorPolicy abort-job
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
    # cups-pdf reads its settings from /etc/cups only: a uniquely named link
    # there to this run's settings, chosen by the printer's device address.
    name="rendak-$$-$RANDOM"
    cat >"$dir/cups-pdf.conf" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/pdfspool
Log $dir/log
Grp root
EOF
    cups_conf_link="/etc/cups/cups-pdf-$name.conf"
    ln -sf "$dir/cups-pdf.conf" "$cups_conf_link"
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" &
    cups_pid=$!
    for _ in $(seq 1 40); do [ -S "$dir/cups.sock" ] && break; sleep 0.25; done
    [ -S "$dir/cups.sock" ] || { cat "$dir/log/error_log" 2>/dev/null; echo "The CUPS test server did not start."; return 1; }
    export CUPS_SERVER="$dir/cups.sock"
    lpadmin -p RendakPDF -E -v "cups-pdf:/$name" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
        lpadmin -p RendakPDF -E -v "cups-pdf:/$name" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ||
        { echo "The test PDF printer could not be set up."; return 1; }
    # Poppler's own PostScript loses the text's character codes; cairo's keeps them,
    # so pdftotext reads the printed PDF.
    lpadmin -p RendakPDF -o pdftops-renderer-default=pdftocairo
    lpadmin -d RendakPDF
    export RENDAK_TEST_PRINTOUT="$dir/out"
}
