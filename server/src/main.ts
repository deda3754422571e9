import { openDatabase } from "./db/database.ts";
import { FAMILIES } from "./families.ts";
import { isLoopbackHost, parseLaunchOptions, USAGE } from "./options.ts";
import { buildServer } from "./server.ts";
import { connectRedisAdapter, redact, type RedisLink } from "./realtime/redis.ts";
import { TEST_PREFIX } from "./testing/prefix.ts";
import { DEMO_USERS } from "./users/seed.ts";

async function main(): Promise<void> {
  let options;
  try {
    options = parseLaunchOptions(process.argv.slice(2));
  } catch (error) {
    console.error(`[server] ${(error as Error).message}\n${USAGE}`);
    process.exit(2);
  }

  const engine = await openDatabase({ location: options.database, reset: options.reset, now: Date.now, families: FAMILIES });
  const oauthStandIn = isLoopbackHost(options.host);
  const redis: RedisLink | undefined = options.redisUrl ? await connectRedisAdapter(options.redisUrl) : undefined;
  const { app, io } = buildServer({
    realtimeAdapter: redis?.adapter,
    engine,
    testControls: options.testControls,
    oauthStandIn,
    updatesDir: options.updatesDir,
  });
  await app.listen({ port: options.port, host: options.host });

  console.log(`[server] API em http://${options.host}:${options.port} (dados: ${engine.describe})`);
  console.log(`[server] usuários de demonstração: ${DEMO_USERS.map((u) => u.email).join(", ")}`);
  if (options.testControls) console.log(`[server] controles de teste ativos em ${TEST_PREFIX}/`);
  console.log(
    oauthStandIn
      ? "[server] login Google simulado ativo (só nesta máquina)"
      : "[server] login Google simulado desligado: o servidor aceita conexões de outras máquinas",
  );
  if (options.redisUrl) console.log(`[server] tempo real compartilhado via Redis em ${redact(options.redisUrl)}`);
  if (options.updatesDir) console.log(`[server] atualizações do desktop servidas de ${options.updatesDir}`);

  const stop = () => {
    void io.close();
    void app
      .close()
      .then(() => redis?.close())
      .then(() => engine.close())
      .finally(() => process.exit(0));
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

void main().catch((error: unknown) => {
  console.error("[server] falha ao iniciar:", error);
  process.exit(1);
});
