// Desktop notifications go through the host, not the webview: this replaces
// the page's Notification constructor. Constructing one sends it to the host;
// requestPermission asks the host and keeps its answer as the page's
// permission, which the page itself cannot set.
(function () {
  "use strict";

  const internals = window.__HOST_INTERNALS__;
  if (internals === undefined) return;

  // Read once, without asking the host: "granted" stays, anything else is
  // "denied" until the page asks (the host always grants, no consent needed).
  const nativeNotification = window.Notification;
  let permission =
    nativeNotification !== undefined && nativeNotification.permission === "granted" ? "granted" : "denied";

  function storedPermission(answer) {
    if (answer === "granted" || answer === "denied") return answer;
    // "prompt", "prompt-with-rationale" and anything unknown: not decided yet.
    return "default";
  }

  class Notification extends EventTarget {
    constructor(title, options) {
      super();
      if (arguments.length === 0) {
        throw new TypeError("Notification needs a title");
      }
      const settings = options !== null && typeof options === "object" ? options : {};
      this.title = String(title);
      this.body = typeof settings.body === "string" ? settings.body : "";
      this.tag = typeof settings.tag === "string" ? settings.tag : "";
      this.icon = typeof settings.icon === "string" ? settings.icon : "";
      this.data = settings.data === undefined ? null : settings.data;
      this.onclick = null;
      this.onshow = null;
      this.onerror = null;
      this.onclose = null;
      internals
        .invoke("plugin:notification|notify", { options: Object.assign({}, settings, { title: this.title }) })
        .catch(function () {});
    }

    close() {}

    static get permission() {
      return permission;
    }

    static requestPermission(callback) {
      return internals.invoke("plugin:notification|request_permission").then(function (answer) {
        permission = storedPermission(answer);
        if (typeof callback === "function") callback(permission);
        return permission;
      });
    }
  }

  Object.defineProperty(window, "Notification", {
    value: Notification,
    writable: true,
    configurable: true,
  });
})();
