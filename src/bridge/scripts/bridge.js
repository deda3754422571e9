// The page's one way into the host. Runs before any script of the page and
// defines two globals:
//   __HOST_INTERNALS__               invoke, transformCallback, unregisterCallback,
//                                    metadata.currentWindow.label, Channel
//   __HOST_EVENT_PLUGIN_INTERNALS__  the page's event listeners, by listener id
//
// The host appends the call to this function expression with its settings:
//   { handler: message handler name, label: window label, key: invoke key }
//
// Transport: a request is posted as JSON text {cmd, args, key} to the WebKit
// script-message handler; its promise settles with the host's answer
// {ok: value} or {error: text}. The host reaches the page back (events,
// channel messages) by evaluating
//   __HOST_INTERNALS__.runCallback(id, payload)
// The key lives only in this closure, so a frame of another origin that can
// see the message handler still cannot speak for the page.
//
// Events, from the page's side:
//   listen    invoke("plugin:event|listen", {event, target, handler}) where
//             handler = transformCallback(fn); answers the listener id. fn
//             receives {event, id, payload}.
//   unlisten  __HOST_EVENT_PLUGIN_INTERNALS__.unregisterListener(event, id),
//             then invoke("plugin:event|unlisten", {event, eventId: id}).
// Channels: pass `new __HOST_INTERNALS__.Channel(onmessage)` as an argument.
(function (config) {
  "use strict";

  if (Object.prototype.hasOwnProperty.call(window, "__HOST_INTERNALS__")) {
    return;
  }

  const handlers = window.webkit && window.webkit.messageHandlers;
  const transport = handlers ? handlers[config.handler] : undefined;
  const callbacks = new Map();

  function errorText(reason) {
    if (typeof reason === "string") return reason;
    if (reason && typeof reason.message === "string") return reason.message;
    return String(reason);
  }

  function newCallbackId() {
    const draw = new Uint32Array(1);
    let id = 0;
    // Random ids: a page that reloads never meets a stale id of its
    // predecessor in the host's listener table.
    while (id === 0 || callbacks.has(id)) {
      crypto.getRandomValues(draw);
      id = draw[0];
    }
    return id;
  }

  function transformCallback(callback, once) {
    const id = newCallbackId();
    callbacks.set(id, {
      callback: typeof callback === "function" ? callback : function () {},
      once: Boolean(once),
    });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  function runCallback(id, payload) {
    const entry = callbacks.get(id);
    // A late message for a callback the page already dropped is normal.
    if (entry === undefined) return;
    if (entry.once) callbacks.delete(id);
    try {
      entry.callback(payload);
    } catch (error) {
      console.error(error);
    }
  }

  // Event listener ids are the host's; the page keeps which callback each one
  // drives so that unregisterListener can drop it without asking the host.
  const listeners = new Map();

  const eventInternals = Object.freeze({
    registerListener(event, eventId, handlerId) {
      let byId = listeners.get(event);
      if (byId === undefined) {
        byId = new Map();
        listeners.set(event, byId);
      }
      byId.set(eventId, handlerId);
    },
    unregisterListener(event, eventId) {
      const byId = listeners.get(event);
      if (byId === undefined) return;
      const handlerId = byId.get(eventId);
      if (handlerId !== undefined) unregisterCallback(handlerId);
      byId.delete(eventId);
      if (byId.size === 0) listeners.delete(event);
    },
  });

  function unwrapAnswer(answer) {
    if (answer !== null && typeof answer === "object") {
      if (Object.prototype.hasOwnProperty.call(answer, "ok")) return { value: answer.ok };
      if (typeof answer.error === "string") return { error: answer.error };
    }
    return { error: "the host gave no answer" };
  }

  // `options` is accepted for callers written against a three-argument
  // invoke; no operation here uses it.
  function invoke(cmd, args, options) {
    return new Promise(function (resolve, reject) {
      if (transport === undefined) {
        reject("the host bridge is not available");
        return;
      }
      const request = { cmd: cmd, args: args === undefined ? {} : args, key: config.key };
      let message;
      try {
        // JSON text rather than a structured clone: channels serialise
        // themselves through toJSON.
        message = JSON.stringify(request);
      } catch (error) {
        reject(errorText(error));
        return;
      }
      Promise.resolve(transport.postMessage(message)).then(
        function (answer) {
          const outcome = unwrapAnswer(answer);
          if (outcome.error !== undefined) {
            reject(outcome.error);
            return;
          }
          if (cmd === "plugin:event|listen" && request.args) {
            eventInternals.registerListener(request.args.event, outcome.value, request.args.handler);
          }
          resolve(outcome.value);
        },
        function (reason) {
          reject(errorText(reason));
        },
      );
    });
  }

  // A stream of numbered messages from the host. Messages can arrive out of
  // order; they are delivered by index, early ones held back, and the
  // callback is dropped after the end marker. A packet with neither a message
  // nor an end is dropped, and the first copy of an index wins (the page's
  // ChannelSequencer does the same; a test runs both over one table).
  class Channel {
    constructor(onmessage) {
      this.onmessage = typeof onmessage === "function" ? onmessage : function () {};
      const early = new Map();
      let next = 0;
      const has = (value, name) => Object.prototype.hasOwnProperty.call(value, name);
      this.id = transformCallback((packet) => {
        if (packet === null || typeof packet !== "object") return;
        if (!Number.isInteger(packet.index) || packet.index < next) return;
        if (!has(packet, "message") && !has(packet, "end")) return;
        if (early.has(packet.index)) return;
        early.set(packet.index, packet);
        while (early.has(next)) {
          const current = early.get(next);
          early.delete(next);
          next += 1;
          if (has(current, "end")) {
            early.clear();
            unregisterCallback(this.id);
            return;
          }
          this.onmessage(current.message);
        }
      });
    }

    toJSON() {
      return "__CHANNEL__:" + this.id;
    }
  }

  const internals = Object.freeze(
    Object.defineProperties(
      {},
      {
        invoke: { value: invoke, enumerable: true },
        transformCallback: { value: transformCallback, enumerable: true },
        unregisterCallback: { value: unregisterCallback, enumerable: true },
        metadata: {
          value: Object.freeze({ currentWindow: Object.freeze({ label: config.label }) }),
          enumerable: true,
        },
        Channel: { value: Channel },
        runCallback: { value: runCallback },
      },
    ),
  );

  Object.defineProperty(window, "__HOST_INTERNALS__", { value: internals });
  Object.defineProperty(window, "__HOST_EVENT_PLUGIN_INTERNALS__", { value: eventInternals });
})
