/*
 * Builds the fixed answer given to a browser that reaches the sign-in listener: a self-contained
 * HTML page, and that page behind an HTTP status line and headers.
 */
#include "signin/confirmation_page.h"

namespace talvora::signin {

std::string_view confirmation_page() {
  return "<!DOCTYPE html>"
         "<html><head><meta charset=\"utf-8\"><title>Talvora</title></head>"
         "<body style=\"margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
         "background:#0a0a0a;color:#fff;font-family:system-ui,sans-serif\">"
         "<div style=\"text-align:center\">"
         "<div style=\"font-size:40px\">&#10003;</div>"
         "<h2 style=\"margin:8px 0\">Login conclu&iacute;do</h2>"
         "<p style=\"color:#999\">Pode fechar esta aba e voltar ao Talvora.</p>"
         "</div></body></html>";
}

std::string confirmation_response() {
  const std::string_view page = confirmation_page();
  std::string response = "HTTP/1.1 200 OK\r\n";
  response += "Content-Type: text/html; charset=utf-8\r\n";
  // The length is in bytes, as HTTP counts it, and is taken from the page itself so that edits to
  // the text cannot make the two disagree.
  response += "Content-Length: " + std::to_string(page.size()) + "\r\n";
  response += "Connection: close\r\n";
  response += "\r\n";
  response += page;
  return response;
}

}  // namespace talvora::signin
