import type { Server as HttpServer } from "node:http";
import { Server } from "socket.io";
import type { ServerContext } from "../context.ts";
import { isAllowedOrigin } from "../http/cors.ts";

const userRoom = (userId: string) => `user:${userId}`;

/**
 * The realtime endpoint: socket.io at "/socket.io", namespace "/chat". A socket
 * must present a live session token in its handshake (`auth.token`).
 */
export function attachRealtime(httpServer: HttpServer, ctx: ServerContext): Server {
  const io = new Server(httpServer, {
    path: "/socket.io",
    cors: {
      origin: (origin, callback) => callback(null, isAllowedOrigin(origin)),
      credentials: true,
    },
  });
  const chat = io.of("/chat");

  chat.use((socket, next) => {
    const token: unknown = socket.handshake.auth?.token;
    const lookup = typeof token === "string" ? ctx.sessionUser(token) : Promise.resolve(undefined);
    lookup.then(
      (userId) => {
        if (!userId) return next(new Error("unauthorized"));
        socket.data.userId = userId;
        next();
      },
      () => next(new Error("unauthorized")),
    );
  });

  chat.on("connection", (socket) => {
    void socket.join(userRoom(socket.data.userId as string));
  });

  return io;
}

/** Closes the user's live sockets, e.g. after they signed out everywhere. */
export function disconnectUser(io: Server, userId: string): void {
  io.of("/chat").in(userRoom(userId)).disconnectSockets(true);
}
