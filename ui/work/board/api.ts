import { clientsApi } from "../../business/clients/api";

/** A client of the workspace, as far as the board reads it. */
export interface ClientRecord {
  id: string;
  name: string;
  brandColor?: string | null;
  avatarUrl?: string | null;
  igUsername?: string | null;
  igUserId?: string | null;
}

/** The workspace's clients, cached 30 s (through the clients' own operation). */
export function listClients(workspaceId: string): Promise<ClientRecord[]> {
  return clientsApi.list<ClientRecord>(workspaceId);
}

/** Clients whose social account is connected: an Instagram user name or user id. */
export function connectedClientNames(clients: readonly ClientRecord[]): Set<string> {
  return new Set(clients.filter((client) => Boolean(client.igUsername || client.igUserId)).map((client) => client.name));
}
