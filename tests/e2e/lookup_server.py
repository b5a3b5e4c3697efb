"""A stand-in for the IP-lookup web service on 127.0.0.1: the own-address page /ip2city.asp and
the address-lookup page /ips.asp?ip=...&action=2, as GBK in the service's layout, and a log of
every request as it arrived (the raw request target, bytes).

    server = LookupServer()           # listens on a free port; server.host is "127.0.0.1:<port>"
    server.mode = "error"             # "pages" (the default), "error", "silent", "oversized"
    server.requests                   # [b"/ips.asp?ip=1.2.3.4&action=2", ...]
    server.close()

Modes: "pages" answers both pages; "error" answers 500 with an error page that holds none of the
markers; "silent" reads the request and never answers (until the server is closed); "oversized"
answers a well-formed lookup page padded to more than 1 MiB.
"""

import http.server
import threading
import urllib.parse

OWN_ADDRESS = "203.0.113.7"
MAIN_RESULT = "北京市 联通"
REFERENCE_1 = "北京市海淀区 联通ADSL"
REFERENCE_2 = "中国 北京 联通"
OVERSIZE = (1 << 20) + 4096


def own_address_page(address=OWN_ADDRESS):
    return ("<html><head><title>IP地址查询</title></head><body><div align=\"center\">"
            f"<center>您的IP地址是：[{address}] 来自：北京市 联通</center></div></body></html>"
            ).encode("gbk")


def lookup_page(main=MAIN_RESULT, ref1=REFERENCE_1, ref2=REFERENCE_2):
    """Each marker, a full-width colon, the result; "</li><li>" (9 bytes) between the results."""
    return ("<html><body><table><tr><td><ul><li>本站主数据：" + main + "</li><li>参考数据一：" + ref1 +
            "</li><li>参考数据二：" + ref2 + "</li></ul></td></tr></table></body></html>"
            ).encode("gbk")


ERROR_PAGE = "<html><body><h1>500 服务器错误</h1></body></html>".encode("gbk")


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        server = self.server.owner
        # The request target as the client sent it: latin-1 gives back its bytes one for one.
        target = self.path.encode("latin-1")
        with server.lock:
            server.requests.append(target)
            mode = server.mode
        if mode == "silent":
            server.closing.wait()
            return
        if mode == "error":
            self._answer(500, ERROR_PAGE)
            return
        path, _, query = self.path.partition("?")
        if path == "/ip2city.asp":
            self._answer(200, own_address_page())
        elif path == "/ips.asp":
            body = lookup_page()
            if mode == "oversized":
                body += b" " * OVERSIZE
            self._answer(200, body)
        else:
            self._answer(404, ERROR_PAGE)

    def _answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=gb2312")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up, as a client with a size cap does


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class LookupServer:
    def __init__(self):
        self.lock = threading.Lock()
        self.requests = []
        self.mode = "pages"
        self.closing = threading.Event()
        self._server = _Server(("127.0.0.1", 0), _Handler)
        self._server.owner = self
        self.port = self._server.server_address[1]
        self.host = f"127.0.0.1:{self.port}"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def set_mode(self, mode):
        with self.lock:
            self.mode = mode

    def take_requests(self):
        """The requests so far, and a fresh log."""
        with self.lock:
            taken, self.requests = self.requests, []
        return taken

    def close(self):
        self.closing.set()
        self._server.shutdown()
        self._server.server_close()


def decoded_query(target):
    """The ip= value of a request target, percent-decoded to its GBK bytes."""
    query = target.partition(b"?")[2]
    return urllib.parse.parse_qs(query.decode("ascii"), encoding="latin-1")["ip"][0].encode("latin-1")
