import { isIP } from "node:net";

// A workspace's own bucket is reached by this server (to check uploads and to
// empty the trash), so its address must not point the server at itself or at
// the machines around it.

const PRIVATE_V4: [number, number][] = [
  [0x00000000, 8], // 0.0.0.0/8
  [0x0a000000, 8], // 10/8
  [0x64400000, 10], // 100.64/10 (carrier-grade NAT)
  [0x7f000000, 8], // loopback
  [0xa9fe0000, 16], // link-local, cloud metadata
  [0xac100000, 12], // 172.16/12
  [0xc0a80000, 16], // 192.168/16
];

function v4Number(address: string): number {
  return address.split(".").reduce((n, part) => n * 256 + Number(part), 0);
}

function isPrivateAddress(host: string): boolean {
  if (isIP(host) === 4) {
    const n = v4Number(host);
    return PRIVATE_V4.some(([base, bits]) => Math.floor(n / 2 ** (32 - bits)) === Math.floor(base / 2 ** (32 - bits)));
  }
  if (isIP(host) === 6) {
    const h = host.toLowerCase();
    // IPv4-mapped, dotted or (as URL writes it) in hex: ::ffff:a00:1 is 10.0.0.1.
    const dotted = /^::ffff:(\d+\.\d+\.\d+\.\d+)$/.exec(h);
    if (dotted) return isPrivateAddress(dotted[1]!);
    const hex = /^::ffff:([0-9a-f]{1,4}):([0-9a-f]{1,4})$/.exec(h);
    if (hex) {
      const n = parseInt(hex[1]!, 16) * 65536 + parseInt(hex[2]!, 16);
      return isPrivateAddress([n >>> 24, (n >>> 16) & 255, (n >>> 8) & 255, n & 255].join("."));
    }
    return h === "::" || h === "::1" || /^f[cd]/.test(h) || /^fe[89ab]/.test(h);
  }
  return false;
}

/**
 * Why an own bucket's address is refused, or undefined when it may be used:
 * HTTPS to a public host name or address. A server for this machine only
 * (development, tests) may also use local addresses, such as a MinIO beside it.
 */
export function ownBucketEndpointProblem(endpoint: string, localServer: boolean): string | undefined {
  let url: URL;
  try {
    url = new URL(endpoint);
  } catch {
    return "Endereço do bucket inválido.";
  }
  if (url.username || url.password) return "O endereço do bucket não pode conter usuário ou senha.";
  if (localServer) return undefined;
  if (url.protocol !== "https:") return "O endereço do bucket deve usar https://.";
  const host = url.hostname.replace(/^\[|\]$/g, "").toLowerCase();
  if (host === "localhost" || host.endsWith(".localhost") || host.endsWith(".local") || host.endsWith(".internal") || isPrivateAddress(host)) {
    return "O endereço do bucket deve ser público: endereços locais ou de rede interna não são aceitos.";
  }
  return undefined;
}
