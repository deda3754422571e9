/*
 * Performs one blocking GET with libcurl and streams the response to the caller's handlers. The
 * address and headers are checked before a transfer handle is created. A Transfer on http_get's
 * stack is shared with the C callbacks: to stop, they store the reason in its failure field and
 * return a value that makes libcurl abort, and http_get then reports that reason ahead of
 * libcurl's own error.
 */
#include "updater/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace talvora::updater {
namespace {

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// libcurl's global setup is per process; call_once makes threads that arrive together wait until
// it has finished.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared with libcurl's C callbacks during one transfer.
struct Transfer {
  CURL* curl = nullptr;
  const BodyHandlers* handlers = nullptr;
  bool head_sent = false;
  ResponseHead head;
  std::optional<Error> failure;  // set when one of our handlers stopped the transfer
  std::stop_token cancel;

  // Hands the head to the caller at most once and tells whether the transfer may go on. It is
  // called for each body piece, and once more after the transfer for responses that had no body.
  bool send_head() {
    if (head_sent) return true;
    head_sent = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &head.status);
    // libcurl reports -1 when the size is unknown, which leaves content_length empty; 0 is kept as
    // a real length.
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      head.content_length = static_cast<std::uint64_t>(length);
    }
    if (handlers->on_head) {
      Status status = handlers->on_head(head);
      if (!status) failure = make_error(status.error());
    }
    return !failure;
  }
};

// Runs on the transfer's thread; exceptions must not cross into libcurl.
std::size_t on_write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  try {
    // Returning a count other than the length received makes libcurl abort with a write error.
    if (!transfer->send_head()) return 0;
    if (transfer->handlers->on_body) {
      Status status =
          transfer->handlers->on_body(std::span<const std::uint8_t>(reinterpret_cast<std::uint8_t*>(data), length));
      if (!status) {
        transfer->failure = make_error(status.error());
        return 0;
      }
    }
  } catch (const std::exception& e) {
    transfer->failure = make_error(e.what());
    return 0;
  }
  return length;
}

// libcurl calls this regularly, also while no data arrives. A nonzero return aborts the transfer,
// and the failure stored first is what the caller gets to see.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  if (!transfer->cancel.stop_requested()) return 0;
  transfer->failure = make_error("cancelled");
  return 1;
}

bool is_token_char(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

Status check_header(const Header& header) {
  if (header.name.empty()) return make_error("a request header has an empty name");
  for (char c : header.name) {
    if (!is_token_char(c)) return make_error("invalid request header name \"" + header.name + "\"");
  }
  for (char c : header.value) {
    // A NUL is refused too, because the header line is passed on as a C string and would end
    // there.
    if (c == '\r' || c == '\n' || c == '\0') {
      return make_error("the value of request header \"" + header.name + "\" contains a line break");
    }
  }
  return Status::success();
}

Result<ResponseHead> http_get(const HttpGet& request, const BodyHandlers& handlers) {
  if (Status allowed = check_transport(request.url, request.policy); !allowed) return make_error(allowed.error());
  for (const Header& header : request.headers) {
    if (Status valid = check_header(header); !valid) return make_error(valid.error());
  }

  init_curl_once();
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) return make_error("could not start an HTTP request");

  std::unique_ptr<curl_slist, SlistDeleter> header_list;
  for (const Header& header : request.headers) {
    // "Name;" is libcurl's way of sending a header with an empty value.
    const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    // The append copies the line. On failure it returns null and leaves the old list alone, still
    // owned by header_list.
    curl_slist* extended = curl_slist_append(header_list.get(), line.c_str());
    if (!extended) return make_error("out of memory");
    (void)header_list.release();
    // Appending to a non-empty list returns the same head pointer, so without the release above
    // this reset would free the list just extended.
    header_list.reset(extended);
  }

  Transfer transfer;
  transfer.curl = curl.get();
  transfer.handlers = &handlers;
  transfer.cancel = request.cancel;
  char error_text[CURL_ERROR_SIZE] = {};

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  // Plain http is let through here for both loopback policies; check_transport has already limited
  // it to this machine's addresses.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, request.policy == TransportPolicy::HttpsOnly ? "https" : "http,https");
  // A development key's build must not be sent off this machine.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.policy == TransportPolicy::LoopbackOnly ? 0L : 1L);
  // Redirects are followed inside libcurl and do not pass through check_transport, so their scheme
  // is restricted here.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // called from worker threads
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // A stalled server must not hold a worker for ever.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Together with the limit above: less than 1 byte per second over 60 seconds ends the transfer.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  // Without a timeout there is no bound on the total time, only on connecting and stalling.
  if (request.timeout) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));
  if (request.proxy) curl_easy_setopt(c, CURLOPT_PROXY, request.proxy->c_str());
  if (!request.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.ca_file.c_str());
  // libcurl keeps only the pointer, so the list must outlive the transfer, as must error_text and
  // the Transfer.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, header_list.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
  if (request.cancel.stop_possible()) {
    // Progress callbacks are off by default; without this line on_progress would not run and
    // cancelling would have no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &on_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  }

  const CURLcode code = curl_easy_perform(c);
  // Checked before the code, since libcurl would only report a generic write or callback error for
  // a stop made by the handlers.
  if (transfer.failure) return *transfer.failure;
  if (code != CURLE_OK) {
    std::string message = curl_easy_strerror(code);
    if (error_text[0] != '\0') message += ": " + std::string(error_text);
    return make_error(message);
  }
  // With an empty body on_write never ran, so on_head gets its call here and can still reject the
  // response. Otherwise this does nothing. An HTTP error status such as 404 is not a failure at
  // this level; judging it is left to the handler or caller.
  if (!transfer.send_head()) return *transfer.failure;
  return transfer.head;
}

}  // namespace talvora::updater
