import { describe, expect, it, vi } from "vitest";
import type { Socket } from "socket.io-client";
import { openRealtimeConnection, type Connect, type ConnectionOptions } from "./connection";

function opened(token: string | undefined, cookieMode = false) {
  const calls: { address: string; options: ConnectionOptions }[] = [];
  const connect: Connect = (address, options) => {
    calls.push({ address, options });
    return {} as Socket;
  };
  const socket = openRealtimeConnection({ connect, getToken: () => token, cookieMode: () => cookieMode, apiBase: () => "https://api.test" });
  return { socket, calls };
}

describe("realtime connection", () => {
  it("opens nothing without a session", () => {
    const { socket, calls } = opened(undefined);
    expect(socket).toBeUndefined();
    expect(calls).toEqual([]);
  });

  it("opens its own WebSocket-only connection to the API origin's /chat with the reconnection settings", () => {
    const { socket, calls } = opened("tok-1");
    expect(socket).toBeDefined();
    expect(calls).toHaveLength(1);
    const { address, options } = calls[0]!;
    expect(address).toBe("https://api.test/chat");
    expect(options).toMatchObject({
      path: "/socket.io",
      transports: ["websocket"],
      forceNew: true,
      reconnection: true,
      reconnectionAttempts: Infinity,
      reconnectionDelay: 1000,
      reconnectionDelayMax: 5000,
      randomizationFactor: 0.5,
      timeout: 20000,
    });
    expect(options.withCredentials).toBeUndefined();
    const send = vi.fn();
    (options.auth as (send: (data: object) => void) => void)(send);
    expect(send).toHaveBeenCalledWith({ token: "tok-1" });
  });

  it("in cookie mode sends the server's cookie instead of a token", () => {
    const { calls } = opened("cookie-session", true);
    expect(calls[0]!.options.withCredentials).toBe(true);
    expect(calls[0]!.options.auth).toBeUndefined();
  });
});
